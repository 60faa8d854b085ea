/*
 * Blends poses channel by channel, treating Euler angles as plain numbers: halfway from 350 to 10
 * degrees is 180, not 0.
 */
#include "platform/anim/pose.h"

namespace ko {

Pose Pose::Lerp(const Pose& a, const Pose& b, float t) {
    Pose out;
    out.rootOffset = Vector3::LerpUnclamped(a.rootOffset, b.rootOffset, t);
    out.rootScale = Vector3::LerpUnclamped(a.rootScale, b.rootScale, t);
    out.eyesClosed = a.eyesClosed + (b.eyesClosed - a.eyesClosed) * t;
    for (size_t i = 0; i < out.euler.size(); ++i)
        out.euler[i] = Vector3::LerpUnclamped(a.euler[i], b.euler[i], t);
    return out;
}

}  // namespace ko
