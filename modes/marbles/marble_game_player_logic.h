#pragma once
// The marble toss's characters: the local player's (crouches at the start, shoots through
// the marble toss's stage) and the simulated participant's, which the mode never creates.
#include <string>

#include "modes/marble_kit/marble_shooter_logic.h"
#include "modes/stage_framework/cc_fake_player_logic.h"

class MarbleGamePlayerLogic : public MarbleShooterLogic {
protected:
    void OnGameStart() override;
    void Shoot(float power, float angle2D) override;
};

class MarbleGameFakePlayerLogic : public CCFakePlayerLogic {
public:
    std::string AnimationKey_Idle = "Idle";
    std::string AnimationKey_Crouch = "Crouch";
    std::string AnimationKey_Throw = "Throw";
    std::string AnimationKey_Victory = "Victory";
};
