#pragma once
// Gaits: the handful of numbers that make a stride. The five run styles are five gaits; a
// style value between two of them blends the numbers (not the poses), so every in-between
// is still a proper stride.
#include "platform/anim/pose.h"

namespace ko::humanoid {

struct Gait {
    float frequency;  // strides (two steps) per second
    float legSwing;   // degrees fore and aft
    float legSplay;   // degrees the legs stand apart
    float armSwing;   // degrees fore and aft, against the legs
    float armSpread;  // degrees out to the sides
    float armRaise;   // degrees the arms are held forward
    float flail;      // degrees of wild arm waving (two arms out of step)
    float lean;       // degrees the body leans forward
    float bob;        // units the body bounces, twice a stride
    float roll;       // degrees the body rocks side to side
    float twist;      // degrees the body turns against the legs
    float lift;       // units the whole figure rises (on its toes)
    float headNod;    // degrees the head nods with each step
};

enum class RunStyle : int { Jog = 0, Sprint = 1, Flail = 2, Waddle = 3, TipToe = 4 };
inline constexpr int kRunStyleCount = 5;

const Gait& RunStyleGait(RunStyle style);
const Gait& WalkGait();
// The gait for a style value in [0, 1]: 0, 0.25, 0.5, 0.75 and 1 are the five pure styles.
Gait BlendedRunGait(float styleValue);

// The pose at `time` seconds of a stride; `phase` (turns) shifts it per character.
Pose StridePose(const Gait& g, float time, float phase);

}  // namespace ko::humanoid
