#pragma once
// What the two tug-of-war characters share: the participant, the pose frozen until the start,
// and the fall. A character dragged over its platform's edge lets go of the rope and drops;
// in the water it vanishes with a splash. Drop() is what the fall means for the participant,
// which differs for the local player.
#include <array>

#include "core/game_mode.h"
#include "match/player_info.h"
#include "platform/anim/animator.h"
#include "platform/engine/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

class TugWarCharacterLogic : public ko::Component {
public:
    static constexpr const char* kEdgeTag = "BridgeEdge";
    static constexpr const char* kWaterTag = "WaterPlane";

    GameMode gameMode = GameMode::TugWar;
    PlayerInfo* playerInfo = nullptr;  // owned by the match simulator
    ko::Ref<ko::Animator> animator;
    ko::Ref<ko::Rigidbody> rigidbody;
    ko::Ref<ko::MeshRenderer> skinnedMeshRenderer1, skinnedMeshRenderer2, skinnedMeshRenderer3,
        skinnedMeshRenderer4;

    // The participant is out: the chat line, the haptic, and what else the side needs.
    virtual void Drop() = 0;
    // Leaps off the rope when this character is on the losing side.
    void Jump(bool isWin);
    void StartGame();

    bool fell() const { return fell_; }
    bool inWater() const { return inWater_; }

    void OnTriggerEnter(ko::Collider& other) override;

protected:
    void Awake() override;
    // The chat line and the haptic of every fall.
    void AnnounceFall() const;

private:
    void FallOffEdge();
    void SinkInWater();

    bool fell_ = false;
    bool inWater_ = false;
};
