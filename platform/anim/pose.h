#pragma once
// A pose of the primitive character rig: one Euler rotation per bone (degrees, applied on top of
// the bone's rest rotation), plus an offset and a scale of the root for hops, bobs and squash.
// Poses are plain values so cross-fades are a cheap per-channel blend.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/engine/math.h"

namespace ko {

enum class Bone : uint8_t {
    Root = 0,  // at the feet; squash, hops and tumbles pivot here
    Body = 1,  // at the hips
    Head = 2,  // at the neck
    ArmL = 3,  // at the shoulders, arms hang down at rest
    ArmR = 4,
    LegL = 5,  // at the hips, legs hang down at rest
    LegR = 6,
};
inline constexpr int kBoneCount = 7;

struct Pose {
    Vector3 rootOffset;                  // in the character's frame, in units of the root's rest scale
    Vector3 rootScale = Vector3::one();  // multiplies the root's rest scale
    std::array<Vector3, kBoneCount> euler{};
    float eyesClosed = 0;  // 0 open, 1 shut (blinks, a knocked-out figure)

    Vector3& operator[](Bone b) { return euler[static_cast<size_t>(b)]; }
    const Vector3& operator[](Bone b) const { return euler[static_cast<size_t>(b)]; }

    // Per-channel blend; t is not clamped so callers can overshoot on purpose.
    static Pose Lerp(const Pose& a, const Pose& b, float t);
};

// What a motion is asked for: the state's own clock and the values that steer it.
struct MotionSample {
    float time = 0;            // seconds since the state started (scaled by the playback speed)
    float normalizedTime = 0;  // time / the state's length; the integer part counts the loops
    float blend = 0;           // the state's blend parameter (e.g. the run style), 0 when none
    float variation = 0;       // per character, 0..1: desynchronises idles and strides
};

// A motion turns a sample into a pose. Procedural and stateless, so it can be sampled at any
// time and any number of characters can share one.
using Motion = std::function<Pose(const MotionSample&)>;

}  // namespace ko
