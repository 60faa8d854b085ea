// The follow camera's easing: it closes in on the target at the speed its smooth time sets,
// never overshoots, and holds still once there.
#include <gtest/gtest.h>

#include "platform/engine/math.h"

namespace {

using ko::mathf::SmoothDamp;

float Ease(float from, float to, float smoothTime, float seconds, float& velocity, float maxSpeed = 1e30f) {
    const float dt = 1.0f / 60.0f;
    float x = from;
    for (float t = 0; t < seconds; t += dt) x = SmoothDamp(x, to, velocity, smoothTime, dt, maxSpeed);
    return x;
}

TEST(SmoothDamp, ClosesMostOfTheGapInAboutItsSmoothTimeAndNeverOvershoots) {
    for (float to : {10.0f, -10.0f}) {
        SCOPED_TRACE(to);
        float v = 0;
        float x = 0;
        float previous = 0;
        bool passed = false;
        for (int frame = 0; frame < 180; ++frame) {
            x = SmoothDamp(x, to, v, 0.3f, 1.0f / 60.0f);
            bool beyond = to > 0 ? x > to : x < to;
            bool back = to > 0 ? x < previous : x > previous;  // it never turns back either
            if (beyond || back) passed = true;
            previous = x;
            if (frame == 17) {
                EXPECT_NEAR(x / to, 0.6f, 0.15f);  // 0.3 s in
            }
        }
        EXPECT_FALSE(passed);
        EXPECT_NEAR(x, to, 1e-3f);  // 3 s in
    }
}

TEST(SmoothDamp, AtTheTargetItStaysAndAMaxSpeedCapsTheApproach) {
    float v = 0;
    EXPECT_FLOAT_EQ(Ease(5, 5, 0.3f, 1, v), 5.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    v = 0;
    float capped = Ease(0, 100, 0.3f, 0.5f, v, 2.0f);  // at most 2 units a second
    EXPECT_LE(capped, 1.0f + 1e-3f);
    EXPECT_GT(capped, 0.5f);
    v = 0;
    EXPECT_FLOAT_EQ(SmoothDamp(3, 7, v, 0.3f, 0.0f), 3.0f);  // no time, no move
}

}  // namespace
