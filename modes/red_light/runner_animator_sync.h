#pragma once
// Feeds a walking character's animator: "HorizontalSpeed" is the walking speed as a share of
// full speed (0 while the walker is off), "IsGrounded" whether it stands on something.
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/move/walker_controller.h"

class RunnerAnimatorSync : public ko::Component {
public:
    ko::Ref<ko::WalkerController> walker;  // empty: the one on this object
    ko::Ref<ko::Animator> animator;        // empty: the first on this object or below

    void Awake() override;
    void Update() override;
};
