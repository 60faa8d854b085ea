#pragma once
// The red light mode's stage controller: starts the lobby, gives every arriving participant
// a character behind the start line (the local player's with its rules, the others with their
// simulated runner) and an overhead name bar, opens the start line when the match starts,
// shows the result when the local player's match is decided, and fires the shot tracers.
#include <vector>

#include "match/player_info.h"
#include "modes/red_light/bullet_line_logic.h"
#include "modes/red_light/end_point_area.h"
#include "modes/red_light/respawn_area.h"
#include "platform/engine/engine.h"
#include "ui/player_hud.h"

class CrossRoadStageManager : public ko::Component {
public:
    static constexpr int kPoolSize = 20;
    static constexpr const char* kCharacterTemplate = "Prefab/Character/Character";
    static constexpr const char* kPuppetTemplate = "Prefab/Character/Mode2CrossRoad/PuppetCharacterAI";

    static inline CrossRoadStageManager* instance = nullptr;

    std::vector<ko::Ref<ko::GameObject>> playerObjs;
    ko::Ref<RespawnArea> respawnArea;  // a child
    ko::Ref<EndPointArea> endPointArea;
    ko::Ref<ko::GameObject> startLineTrans;  // carries the box collider that holds everybody back
    ko::Ref<ko::GameObject> endLineTrans;
    std::vector<ko::Ref<ko::Transform>> guns;
    ko::ObjectTemplate bulletLineTemplate;
    std::vector<ko::Ref<BulletLineLogic>> bulletLinePool;
    ko::Ref<PlayerHud> hud;
    // Where the name bars float above a character's root (a scene setting: the figures' height).
    ko::Vector3 hudOffset{0, 1.25f, 0};

    // Fires a tracer from a random gun at `target`'s chest.
    void ShowBulletLine(ko::GameObject& target);
    BulletLineLogic* GetBulletLine();

    void OnNewPlayerJoined(PlayerInfo* pInfo);
    void StartGame();
    void OnTimeOver() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    BulletLineLogic* AddBulletLine();
};
