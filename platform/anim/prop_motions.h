#pragma once
// Motions for things that are not characters: they move the root bone only (a door leaf, a
// button cap, a card, a guard's head). Each returns a Motion to put in a state.
#include "platform/anim/pose.h"

namespace ko::props {

// Turns the root endlessly, `degreesPerSecond` about each Euler axis.
Motion Spin(Vector3 degreesPerSecond);
// Eases from the rest rotation to `euler` over `seconds`, then holds (a door opening).
Motion SwingTo(Vector3 euler, float seconds);
// Moves by `offset` and back over `seconds` (a button pressed in), then rests.
Motion Press(Vector3 offset, float seconds);
// A squash-and-settle bump over `seconds` (a landing card, a struck target); `amount` is the
// fraction of height lost at the deepest point.
Motion Bump(float amount, float seconds);
// A quick side-to-side shake of `degrees` about y over `seconds`, then rest.
Motion Shake(float degrees, float seconds);

}  // namespace ko::props
