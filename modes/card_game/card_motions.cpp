/*
 * Builds the animator controllers for the two cards of a throw, with motions computed from time
 * instead of stored clips. Each motion is a function that turns the sample time into a fresh pose,
 * so it holds no state between frames.
 */
#include "modes/card_game/card_motions.h"

#include <cmath>

#include "platform/anim/prop_motions.h"

namespace card_motions {

namespace {

// Clamps, then eases with zero slope at both ends: 0.25 gives 0.156, 0.5 gives 0.5.
float Smooth(float u) {
    u = std::fmin(1.0f, std::fmax(0.0f, u));
    return u * u * (3 - 2 * u);
}

// Jumps up, turns over along its length and lands face down; stays flipped.
ko::Motion FlipOver(float seconds) {
    // The clamp on u holds the last pose once time is up. At 0.7 s long, the card is 1.4 high and
    // half turned at 0.35 s.
    return [seconds](const ko::MotionSample& s) {
        ko::Pose p;
        float u = std::fmin(1.0f, s.time / seconds);
        p.rootOffset = {0, std::sin(ko::kPi * u) * 1.4f, 0};
        p[ko::Bone::Root] = {0, 0, 180.0f * Smooth(u)};
        return p;
    };
}

// Lifts a hair at one edge and drops back, shaking.
ko::Motion Shudder(float seconds) {
    return [seconds](const ko::MotionSample& s) {
        ko::Pose p;
        float u = std::fmin(1.0f, s.time / seconds);
        float fade = 1.0f - u;
        // The absolute value makes three hops that never dip below the floor, and fade brings
        // every term to zero at the end.
        p.rootOffset = {0, std::fabs(std::sin(ko::kPi * 3 * u)) * 0.12f * fade, 0};
        p[ko::Bone::Root] = {std::sin(ko::kPi * 6 * u) * 7.0f * fade, 0,
                             std::sin(ko::kPi * 3 * u) * 12.0f * fade};
        return p;
    };
}

}  // namespace

std::shared_ptr<const ko::AnimatorController> ThrownCard() {
    auto c = std::make_shared<ko::AnimatorController>();
    c->name = "ThrownCard";
    c->AddState("Idle");
    c->AddState("Rotate", ko::props::Spin({0, 420, 160}));
    c->AddState("Shock", ko::props::Bump(0.35f, 0.35f), 0.35f);
    return c;
}

std::shared_ptr<const ko::AnimatorController> LyingCard() {
    auto c = std::make_shared<ko::AnimatorController>();
    c->name = "LyingCard";
    c->AddState("Idle");
    c->AddState("Shock_Succeed", FlipOver(0.7f), 0.7f);
    c->AddState("Shock_Fail", Shudder(0.6f), 0.6f);
    return c;
}

}  // namespace card_motions
