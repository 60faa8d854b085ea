#pragma once
// The local player's character in both marble modes: it stands by the line, crouches to
// aim, and turns the player's swipes into shots. The swipe handler is connected the first
// time the logic is enabled and stays connected while the character is hidden for the
// shooting (a hidden character still hears the fingers); it goes when the logic is destroyed.
#include <string>

#include "modes/stage_framework/cc_player_logic.h"
#include "platform/engine/signal.h"
#include "platform/input/finger.h"

class MarbleShooterLogic : public CCPlayerLogic {
public:
    std::string AnimationKey_Idle = "Idle";
    std::string AnimationKey_Crouch = "Crouch";
    std::string AnimationKey_Throw = "Throw";
    std::string AnimationKey_Victory = "Victory";

    // Hides / shows the whole character (the logic is disabled with it).
    void HideModel();
    void ShowModel();

    // A swipe with its start and end: the shot it maps to goes to the mode's stage.
    void OnFingerSwipe(const ko::Finger& finger);

protected:
    void OnEnable() override;
    void OnDestroy() override;
    // Hands a shot to the mode's stage controller, if there is one.
    virtual void Shoot(float power, float angle2D) = 0;

private:
    ko::SignalToken swipeToken_ = 0;
};
