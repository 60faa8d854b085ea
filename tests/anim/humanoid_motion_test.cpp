#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/humanoid_motions.h"
#include "platform/anim/run_gait.h"

using namespace ko;

namespace {

Pose At(HumanMotion m, float time, float blend = 0, float variation = 0) {
    MotionSample s;
    s.time = time;
    s.normalizedTime = time / humanoid::LengthOf(m);
    s.blend = blend;
    s.variation = variation;
    return humanoid::MotionOf(m)(s);
}

// The largest change of any channel between two poses (degrees, or centi-units for offsets).
float Distance(const Pose& a, const Pose& b) {
    float d = 0;
    for (size_t i = 0; i < a.euler.size(); ++i) {
        d = std::max({d, std::fabs(a.euler[i].x - b.euler[i].x), std::fabs(a.euler[i].y - b.euler[i].y),
                      std::fabs(a.euler[i].z - b.euler[i].z)});
    }
    Vector3 o = a.rootOffset - b.rootOffset, s = a.rootScale - b.rootScale;
    return std::max({d, 100 * o.magnitude(), 100 * s.magnitude()});
}

const HumanMotion kAll[] = {
    HumanMotion::Idle,   HumanMotion::Run,  HumanMotion::Walk,     HumanMotion::Celebrate, HumanMotion::Dead,
    HumanMotion::Jump,   HumanMotion::Fall, HumanMotion::HoldLeft, HumanMotion::HoldRight, HumanMotion::Throw,
    HumanMotion::Crouch, HumanMotion::Talk, HumanMotion::Beat,     HumanMotion::Attacked,  HumanMotion::Aim};

TEST(HumanoidMotionTest, EveryMotionIsFiniteBoundedAndMovesWithoutPops) {
    // Sampled at 60 Hz over several loops (and well past the end of the one-shots), no
    // channel may jump by more than a fast limb can move in one frame (a snapped wrap or a
    // missing key shows as 90 degrees and more).
    for (HumanMotion m : kAll) {
        for (float blend : {0.0f, 0.5f, 1.0f}) {
            Pose prev = At(m, 0, blend, 0.3f);
            for (int f = 1; f <= 300; ++f) {
                Pose p = At(m, f / 60.0f, blend, 0.3f);
                for (const Vector3& e : p.euler) {
                    ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z));
                    ASSERT_LE(std::max({std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)}), 200.0f);
                }
                ASSERT_LT(Distance(prev, p), 40.0f) << "motion " << int(m) << " frame " << f;
                ASSERT_GT(p.rootScale.y, 0.6f);
                prev = p;
            }
        }
    }
}

TEST(HumanoidMotionTest, LoopingMotionsKeepMovingAndOneShotsComeToRest) {
    for (HumanMotion m : kAll) {
        float spread = 0;
        for (int f = 0; f < 60; ++f)
            spread = std::max(spread, Distance(At(m, 10.0f), At(m, 10.0f + f / 60.0f)));
        if (humanoid::Loops(m))
            EXPECT_GT(spread, 2.0f) << "looping motion " << int(m) << " stands still";
        else
            EXPECT_LT(spread, 1e-3f) << "one-shot motion " << int(m) << " does not hold its end";
    }
}

TEST(HumanoidMotionTest, EachRunStyleMovesTheLimbsItsOwnWay) {
    // A signature per style over one second: arm swing, arm height, leg swing, body roll,
    // bounce, lean and cadence. Every two styles differ clearly in at least one of them.
    struct Signature {
        float armSwing, armHeight, legSwing, roll, bounce, lean, cadence;
    };
    auto sign = [](float style) {
        float armMin = 1e9f, armMax = -1e9f, armHeight = 0, legMax = 0, roll = 0, lo = 1e9f, hi = -1e9f,
              lean = 0;
        int crossings = 0;
        float lastLeg = At(HumanMotion::Run, 0, style).euler[size_t(Bone::LegL)].x;
        for (int f = 0; f < 120; ++f) {
            Pose p = At(HumanMotion::Run, f / 120.0f, style);
            armMin = std::min(armMin, p[Bone::ArmR].x);
            armMax = std::max(armMax, p[Bone::ArmR].x);
            armHeight = std::max(armHeight, p[Bone::ArmR].z);
            legMax = std::max(legMax, std::fabs(p[Bone::LegL].x));
            roll = std::max(roll, std::fabs(p[Bone::Root].z));
            lo = std::min(lo, p.rootOffset.y);
            hi = std::max(hi, p.rootOffset.y);
            lean = p[Bone::Body].x;
            float leg = p[Bone::LegL].x;
            if ((leg > 0) != (lastLeg > 0)) ++crossings;
            lastLeg = leg;
        }
        return Signature{armMax - armMin, armHeight, legMax, roll, (hi - lo) * 100, lean, crossings * 10.0f};
    };
    std::vector<Signature> sigs;
    for (int k = 0; k < humanoid::kRunStyleCount; ++k) sigs.push_back(sign(k * 0.25f));
    for (size_t i = 0; i < sigs.size(); ++i)
        for (size_t j = i + 1; j < sigs.size(); ++j) {
            const Signature &a = sigs[i], &b = sigs[j];
            float d = std::max({std::fabs(a.armSwing - b.armSwing), std::fabs(a.armHeight - b.armHeight),
                                std::fabs(a.legSwing - b.legSwing), std::fabs(a.roll - b.roll),
                                std::fabs(a.bounce - b.bounce), std::fabs(a.lean - b.lean),
                                std::fabs(a.cadence - b.cadence)});
            EXPECT_GT(d, 8.0f) << "styles " << i << " and " << j << " look alike";
        }
    // Values between the pure styles blend them; out-of-range values clamp.
    Pose mid = At(HumanMotion::Run, 0.3f, 0.125f), jog = At(HumanMotion::Run, 0.3f, 0),
         sprint = At(HumanMotion::Run, 0.3f, 0.25f);
    EXPECT_GT(Distance(mid, jog), 1.0f);
    EXPECT_GT(Distance(mid, sprint), 1.0f);
    EXPECT_LT(Distance(At(HumanMotion::Run, 0.3f, 7.0f), At(HumanMotion::Run, 0.3f, 1.0f)), 1e-4f);
    EXPECT_LT(Distance(At(HumanMotion::Run, 0.3f, NAN), jog), 1e-4f);
}

TEST(HumanoidMotionTest, RunningLegsAlternateAndArmsSwingAgainstThem) {
    for (int f = 1; f < 60; ++f) {
        Pose p = At(HumanMotion::Run, f / 60.0f);
        float l = p[Bone::LegL].x, r = p[Bone::LegR].x;
        if (std::fabs(l) < 15) continue;
        EXPECT_LT(l * r, 0) << f;                // one leg forward, one back
        EXPECT_LT(l * p[Bone::ArmL].x, 0) << f;  // left arm back when the left leg is forward
    }
}

TEST(HumanoidMotionTest, KeyMomentsOfTheOneShotsAndHolds) {
    // The jump squashes in anticipation, then stretches on the launch.
    EXPECT_LT(At(HumanMotion::Jump, 0.18f).rootScale.y, 0.85f);
    EXPECT_GT(At(HumanMotion::Jump, 0.32f).rootScale.y, 1.1f);
    // The celebration hops with the arms up.
    float hop = 0;
    for (int f = 0; f < 42; ++f) hop = std::max(hop, At(HumanMotion::Celebrate, f / 60.0f).rootOffset.y);
    EXPECT_GT(hop, 0.2f);
    EXPECT_GT(At(HumanMotion::Celebrate, 0.4f)[Bone::ArmR].z, 110.0f);
    EXPECT_LT(At(HumanMotion::Celebrate, 0.4f)[Bone::ArmL].z, -110.0f);
    // The dead end on the back (tipped backwards) with the eyes shut.
    Pose dead = At(HumanMotion::Dead, 3.0f);
    EXPECT_NEAR(dead[Bone::Root].x, -90, 5);
    EXPECT_FLOAT_EQ(dead.eyesClosed, 1.0f);
    // Holding a rope: both hands reach to the rope's side, mirrored for the other side.
    Pose left = At(HumanMotion::HoldLeft, 0), right = At(HumanMotion::HoldRight, 0);
    EXPECT_LT(left[Bone::ArmR].z, 0);  // the right arm reaches across to the left
    EXPECT_GT(right[Bone::ArmL].z, 0);
    EXPECT_FLOAT_EQ(left[Bone::Body].y, -right[Bone::Body].y);
    EXPECT_LT(left[Bone::Body].x, -10);  // leaning back against the pull
}

}  // namespace
