#pragma once
// A flourish: at construction, by a coin toss, the character plays one of a few idle
// animations. It plans nothing further.
#include <array>

#include "modes/ai/action_model.h"

class DoSomeAction : public ActionModel {
public:
    float DoSomeThingRate = 0.5f;
    std::array<const char*, 3> ActionNames = {"Idle2", "Cheer", "Throw"};

    DoSomeAction(::AILogic* owner, float maxTime);
};
