#pragma once
// The local player's jumper. Each press of a jump button carries it in a fixed 0.8 s arc to
// the left or right panel of the next row (from the last row: to the finish line); presses
// during a jump do nothing. Ten times a second it checks its match: the finish zone is
// survival, a fall below the bridge or the clock's zero anywhere before the zone is
// elimination.
#include "core/game_mode.h"
#include "match/match_outcome.h"
#include "match/player_info.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/move/walker_controller.h"
#include "platform/physics/rigidbody.h"

class CrossBridgePlayerLogic : public ko::Component {
public:
    static constexpr float kJumpTime = 0.8f;
    static constexpr float kJumpRise = 2.0f;   // vertical speed share of the arc
    static constexpr float kJumpPace = 1.25f;  // 1 / kJumpTime
    static constexpr float kLandedGravity = 30.0f;
    static constexpr float kFallHeight = 8.0f;  // below this a character has fallen
    static constexpr float kZoneBeforeLine = 1.0f;
    static constexpr float kCheckInterval = 0.1f;
    static constexpr float kProgressPerJump = 1.0f / 12.0f;

    static inline CrossBridgePlayerLogic* instance = nullptr;

    GameMode gameMode = GameMode::CrossBridge;
    PlayerInfo* playerInfo = nullptr;
    ko::Ref<ko::Animator> animator;
    ko::Ref<ko::Rigidbody> rigidbody;
    ko::Ref<ko::WalkerController> walkerController;
    bool isInPerfectHitArea = false;
    int curBridgeIndex = -1;
    float jumpTime = 0;
    ko::Vector3 jumpDir;
    bool isWin = false;

    void JumpLeft();
    void JumpRight();
    bool IsJumping() const { return jumpTime > 0; }
    void OnEnterPerfectHitArea() { isInPerfectHitArea = true; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Jump(int nextIndex);
    ko::Routine ProgressChk();
    void Survive();
    void Eliminate(OutcomeCause cause);
    void OnDecided(bool isWin);
    bool dead_ = false;
};
