#pragma once
// Tweens of a transform's position, orientation and scale. Each is bound to the transform's
// object: it ends silently when that object is destroyed.
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace ko::tween {

// World position.
Tween Move(Transform& transform, Vector3 to, float duration);
Tween LocalMove(Transform& transform, Vector3 to, float duration);
// World orientation to the Euler angles `toEuler` (degrees), turning the shortest way: a
// target 350 degrees round from the current orientation is reached by a 10-degree turn.
Tween Rotate(Transform& transform, Vector3 toEuler, float duration);
Tween LocalRotate(Transform& transform, Vector3 toEuler, float duration);
// Local scale.
Tween Scale(Transform& transform, Vector3 to, float duration);

}  // namespace ko::tween
