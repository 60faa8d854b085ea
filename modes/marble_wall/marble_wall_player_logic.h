#pragma once
// The marble wall's characters: the local player's (shoots through the wall stage), the
// enemy who throws first (crouches when the match starts, then the stage makes it throw),
// and the simulated participant's, which the mode never creates.
#include <string>

#include "modes/marble_kit/marble_shooter_logic.h"
#include "modes/stage_framework/cc_fake_player_logic.h"

class MarbleWallPlayerLogic : public MarbleShooterLogic {
protected:
    void Shoot(float power, float angle2D) override;
};

class MarbleWallFakePlayerLogic : public CCFakePlayerLogic {
public:
    std::string AnimationKey_Idle = "Idle";
    std::string AnimationKey_Crouch = "Crouch";
    std::string AnimationKey_Throw = "Throw";
    std::string AnimationKey_Victory = "Victory";
};

class MarbleWallEnemyLogic : public MarbleWallFakePlayerLogic {
protected:
    void OnGameStart() override;
};
