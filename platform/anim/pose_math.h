#pragma once
// Small helpers the procedural motions are written with: waves, eased segments, key poses.
#include <cmath>
#include <span>

#include "platform/anim/pose.h"

namespace ko::posemath {

inline constexpr float kTau = 2.0f * kPi;

// sin of a cycle position given in turns.
inline float Wave(float turns) {
    return std::sin(kTau * turns);
}
inline float Frac(float v) {
    return v - std::floor(v);
}
inline float Smooth01(float x) {
    x = mathf::Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}
// 0 before `a`, 1 after `b`, eased in between.
inline float Segment(float u, float a, float b) {
    return Smooth01((u - a) / (b - a));
}
inline float EaseIn(float x) {
    x = mathf::Clamp01(x);
    return x * x;
}
inline float EaseOut(float x) {
    x = mathf::Clamp01(x);
    return 1.0f - (1.0f - x) * (1.0f - x);
}

// Left and right swapped, sideways motion negated: a pose for the other hand.
Pose Mirror(const Pose& p);

// A pose at a moment of a one-shot motion; between keys the pose eases from one to the next,
// after the last key it holds.
struct KeyPose {
    float time;
    Pose pose;
};
Pose SampleKeys(std::span<const KeyPose> keys, float time);

}  // namespace ko::posemath
