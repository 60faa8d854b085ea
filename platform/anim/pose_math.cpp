/*
 * Derives new poses from given ones, by reflection or by easing between timed keys.
 */
#include "platform/anim/pose_math.h"

#include <utility>

namespace ko::posemath {

Pose Mirror(const Pose& p) {
    Pose m = p;
    m.rootOffset.x = -p.rootOffset.x;
    std::swap(m[Bone::ArmL], m[Bone::ArmR]);
    std::swap(m[Bone::LegL], m[Bone::LegR]);
    for (Vector3& e : m.euler) {
        e.y = -e.y;
        e.z = -e.z;
    }
    return m;
}

Pose SampleKeys(std::span<const KeyPose> keys, float time) {
    if (keys.empty()) return Pose{};
    if (time <= keys.front().time) return keys.front().pose;
    // Keys must be in ascending time. Of two keys at the same time the later wins, and the
    // division never sees a zero span.
    for (size_t i = 1; i < keys.size(); ++i)
        if (time < keys[i].time) {
            const KeyPose& a = keys[i - 1];
            const KeyPose& b = keys[i];
            return Pose::Lerp(a.pose, b.pose, Smooth01((time - a.time) / (b.time - a.time)));
        }
    return keys.back().pose;
}

}  // namespace ko::posemath
