#pragma once
// A seated figure of the candy room: when it lands on the floor it takes one of three idle
// poses.
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"

class PlayerIdle : public ko::Component {
public:
    ko::Ref<ko::Animator> animator;
    bool shouldFall = true;
    float timer = 0;

    void OnTriggerEnter(ko::Collider& other) override;
};
