/*
 * Reports a requested jump once, clearing the flag as it is read.
 */
#include "modes/ai/ai_controller_input.h"

bool AIControllerInput::IsJumpKeyPressed() {
    bool jump = isJump;
    isJump = false;
    return jump;
}
