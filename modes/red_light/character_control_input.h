#pragma once
// The local runner's input source: the on-screen joystick's axes (the arrow keys stand in
// when there is no joystick). It never jumps.
#include "platform/move/character_input.h"

class CharacterControlInput : public ko::CharacterInput {
public:
    float GetHorizontalMovementInput() override;
    float GetVerticalMovementInput() override;
    bool IsJumpKeyPressed() override { return false; }
};
