#pragma once
// A folded paper card (a bag) on the duel's floor. The player's card spins while the
// rotation stage runs and is slammed down at the strength press; when it reaches the floor
// trigger ("CardGameFloor") it stops dead, squashes and tells every other card whether the
// throw succeeded. The opponent's card answers with a flip over or a shudder.
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"

class CardGameBagLogic : public ko::Component {
public:
    static constexpr const char* kFloorTag = "CardGameFloor";
    static constexpr float kLandedY = 0.5f;

    bool isPlayer = false;
    ko::Ref<ko::Animator> animator;
    ko::Ref<ko::Rigidbody> rigidBody;
    bool isWin = false;  // the current throw succeeds

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(ko::Collider& other) override;

    // Every card that is not the player's shows the throw's outcome.
    void BagShock(bool isWin);
};
