#pragma once
// The input source of a simulated character: fixed axes set by its logic and a one-shot jump.
#include "platform/move/character_input.h"

class AIControllerInput : public ko::CharacterInput {
public:
    float HorizonMove = 0;
    float VerticalMove = 0;
    bool isJump = false;  // cleared by the read that reports it

    float GetHorizontalMovementInput() override { return HorizonMove; }
    float GetVerticalMovementInput() override { return VerticalMove; }
    bool IsJumpKeyPressed() override;
};
