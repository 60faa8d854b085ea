/*
 * Each factory copies its parameters into a lambda that computes the pose from the sample's time
 * alone, so one Motion can serve many props at once.
 */
#include "platform/anim/prop_motions.h"

#include <cmath>

#include "platform/anim/pose_math.h"

namespace ko::props {

namespace {

float Progress(float time, float seconds) {
    // A zero or negative duration counts as already finished, which also avoids the division.
    return seconds > 0 ? mathf::Clamp01(time / seconds) : 1.0f;
}

}  // namespace

Motion Spin(Vector3 degreesPerSecond) {
    return [degreesPerSecond](const MotionSample& s) {
        Pose p;
        Vector3 e = degreesPerSecond * s.time;
        // Dropping whole turns keeps the angles small on long runs: 90 degrees per second after 5
        // s gives 90, not 450.
        p[Bone::Root] = {std::fmod(e.x, 360.0f), std::fmod(e.y, 360.0f), std::fmod(e.z, 360.0f)};
        return p;
    };
}

Motion SwingTo(Vector3 euler, float seconds) {
    return [euler, seconds](const MotionSample& s) {
        Pose p;
        p[Bone::Root] = euler * posemath::Smooth01(Progress(s.time, seconds));
        return p;
    };
}

Motion Press(Vector3 offset, float seconds) {
    return [offset, seconds](const MotionSample& s) {
        Pose p;
        float u = Progress(s.time, seconds);
        p.rootOffset = offset * std::sin(kPi * u);
        return p;
    };
}

Motion Bump(float amount, float seconds) {
    return [amount, seconds](const MotionSample& s) {
        Pose p;
        float u = Progress(s.time, seconds);
        // A damped wobble: squashed first, then a smaller stretch, then still.
        float w = std::sin(posemath::kTau * 1.5f * u) * (1.0f - u);
        // The sides move half as much, the opposite way. With amount 0.3, u = 1/6 gives w = 5/6,
        // so height 0.75 and width 1.125.
        p.rootScale = {1 + amount * 0.5f * w, 1 - amount * w, 1 + amount * 0.5f * w};
        return p;
    };
}

Motion Shake(float degrees, float seconds) {
    return [degrees, seconds](const MotionSample& s) {
        Pose p;
        float u = Progress(s.time, seconds);
        p[Bone::Root] = {0, degrees * std::sin(posemath::kTau * 3.0f * u) * (1.0f - u), 0};
        return p;
    };
}

}  // namespace ko::props
