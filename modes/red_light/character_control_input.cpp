/*
 * Answers each movement query by reading the axis from the engine's input system, storing nothing
 * between calls.
 */
#include "modes/red_light/character_control_input.h"

#include "platform/input/input_system.h"

float CharacterControlInput::GetHorizontalMovementInput() {
    return ko::Engine::Current().GetSystem<ko::InputSystem>().GetAxis("HorizontalMove");
}

float CharacterControlInput::GetVerticalMovementInput() {
    return ko::Engine::Current().GetSystem<ko::InputSystem>().GetAxis("VerticalMove");
}
