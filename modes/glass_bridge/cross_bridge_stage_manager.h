#pragma once
// The glass bridge's stage controller: builds the bridge, starts the lobby, gives every
// arriving participant a character on the start platform (the local player's with its jump
// rules, the others with their simulated jumper) and a name bar, and flashes the safe panels
// when the match starts.
#include "match/player_info.h"
#include "platform/engine/engine.h"
#include "ui/player_hud.h"

class CrossBridgeStageManager : public ko::Component {
public:
    static constexpr const char* kCharacterTemplate = "Prefab/Character/Character";
    static constexpr const char* kJumperTemplate = "Prefab/Character/Mode3CrossBridge/CrossBridgeCharacterAI";

    static inline CrossBridgeStageManager* instance = nullptr;
    static inline bool isBridgeLight = true;

    ko::Vector3 platformStartPos{0, 10.2f, 6.5f};
    ko::Ref<ko::GameObject> localPlayer;
    ko::Ref<PlayerHud> hud;
    ko::Vector3 hudOffset{0, 2.0f, 0};  // where the name bars float over a character's feet

    void OnNewPlayerJoined(PlayerInfo* pInfo);
    void StartGame();
    void TimeOver() {}
    void OnStageComplete(bool) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ko::Routine TipAfterTheFlash();
};
