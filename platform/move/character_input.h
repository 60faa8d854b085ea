#pragma once
// Where a walker gets its steering from. The base reads nothing; a player's input source
// (the on-screen joystick) or a simulated character's overrides the three operations.
#include "platform/engine/engine.h"

namespace ko {

class CharacterInput : public Component {
public:
    // Axes in [-1, 1]: right and forward in the walker's move space.
    virtual float GetHorizontalMovementInput() { return 0.0f; }
    virtual float GetVerticalMovementInput() { return 0.0f; }
    // Asked once per fixed step.
    virtual bool IsJumpKeyPressed() { return false; }
};

}  // namespace ko
