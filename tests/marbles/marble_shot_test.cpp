// The swipe-to-shot mapping both marble modes share.
#include <gtest/gtest.h>

#include "modes/marble_kit/marble_shot.h"

namespace {

// Checks the conversion between a finger's swipe and a marble's shot in both directions. Power
// grows with the swipe's length, from 0.1 for none to 1.0 at half the screen's height, and the
// angle is 0 for straight up and positive to the right. SwipeForShot must be undone by
// SwipeToShot, so a bot can shoot through the same input as a player.
struct SwipeCase {
    const char* what;
    ko::Vector2 delta;
    float power;
    float angle2D;
};

TEST(MarbleShotTest, SwipeLengthGivesPowerAndItsTurnGivesTheAngle) {
    constexpr float kH = 1920;
    // Power is 0.1 + 0.9 * 2 * length / height, capped at 1: 480 pixels of 1920 give 0.1 + 0.45 =
    // 0.55.
    const SwipeCase cases[] = {
        {"no length", {0, 0}, 0.1f, 0},
        {"half the screen up", {0, 960}, 1.0f, 0},
        {"longer than half", {0, 1900}, 1.0f, 0},
        {"a quarter up", {0, 480}, 0.55f, 0},
        {"a quarter to the right", {480, 0}, 0.55f, 90},
        {"a quarter to the left", {-480, 0}, 0.55f, -90},
        {"straight down", {0, -480}, 0.55f, 180},
        {"up and left at 45 degrees", {-300, 300}, 0.1f + 0.9f * 2 * 424.26f / kH, -45},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ko::Vector2 start{500, 400};
        MarbleShot shot = SwipeToShot(start, start + c.delta, kH);
        EXPECT_NEAR(shot.power, c.power, 1e-3f);
        EXPECT_NEAR(shot.angle2D, c.angle2D, 1e-2f);
    }
}

TEST(MarbleShotTest, AStraightUpSwipeShootsAlongXAndARightSwipeTurnsToTheRight) {
    ko::Vector3 ahead = ShotDirection(0);
    EXPECT_NEAR(ahead.x, 1, 1e-5f);
    EXPECT_NEAR(ahead.z, 0, 1e-5f);
    // The shooting camera looks along +x, so the screen's right is world -z.
    EXPECT_LT(ShotDirection(20).z, 0);
    EXPECT_GT(ShotDirection(-20).z, 0);
}

TEST(MarbleShotTest, TheBotsSwipeMapsBackToItsShot) {
    // The powers stay within 0.1 to 1.0, because a capped swipe could not be mapped back.
    for (MarbleShot want : {MarbleShot{0.6f, 3.5f}, MarbleShot{0.25f, -12}, MarbleShot{1.0f, 0}}) {
        ko::Vector2 start{540, 300};
        MarbleShot got = SwipeToShot(start, start + SwipeForShot(want, 1920), 1920);
        EXPECT_NEAR(got.power, want.power, 1e-3f);
        EXPECT_NEAR(got.angle2D, want.angle2D, 1e-2f);
    }
}

}  // namespace
