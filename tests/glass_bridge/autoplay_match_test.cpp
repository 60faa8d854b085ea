// Whole matches, headless, from the scene load to the result: the bot watches the flash and
// crosses by tapping the jump buttons; a player who never touches them is out at the clock.
#include "glass_bridge_fixture.h"
#include "modes/glass_bridge/autoplay_glass_bridge.h"

namespace glass_bridge_test {
namespace {

using MatchTest = GlassBridgeTest;

TEST_F(MatchTest, TheBotRemembersTheFlashAndCrossesByTheButtons) {
    Load(1);
    GlassBridgeAutoplay& bot = GlassBridgeAutoplay::Attach();
    StepToStart();
    double start = ko::Time::timeAsDouble();
    StepUntil([this] { return Me().state != PlayerProgressState::InChallenge; }, 70);
    EXPECT_EQ(Me().state, PlayerProgressState::Win);
    EXPECT_LT(ko::Time::timeAsDouble() - start, 45.0);
    EXPECT_GE(bot.taps(), 9) << "every jump is a tap on a button";
    int remembered = 0;
    for (int row = 0; row < 8; ++row) remembered += bot.RememberedSide(row) >= 0;
    EXPECT_EQ(remembered, 8) << "every row's flash was on screen";
    ASSERT_EQ(bus.stageCompletes.size(), 1u);
    EXPECT_TRUE(bus.stageCompletes[0].win);
}

TEST_F(MatchTest, WithoutAnyPressTheLocalJumperIsOutAtTheClock) {
    Load(1);
    StepToStart();
    double start = ko::Time::timeAsDouble();
    StepUntil([this] { return Me().state != PlayerProgressState::InChallenge; }, 70);
    EXPECT_EQ(Me().state, PlayerProgressState::Lose);
    EXPECT_NEAR(ko::Time::timeAsDouble() - start, 59.0, 1.2);
    EXPECT_EQ(Jumper().curBridgeIndex, -1);
    ASSERT_EQ(bus.stageCompletes.size(), 1u);
    EXPECT_FALSE(bus.stageCompletes[0].win);
}

}  // namespace
}  // namespace glass_bridge_test
