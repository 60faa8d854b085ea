#pragma once
// What the player sees and hears when a marble drops into the hole: a plop and a burst of the
// mode's purple and gold out of the cup. It sits beside CenterHoleLogic on the hole's trigger.
#include "platform/engine/engine.h"

class HoleFlourish : public ko::Component {
public:
    void Awake() override;
    void OnTriggerEnter(ko::Collider& other) override;
};
