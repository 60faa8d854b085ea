// The marble toss's HUD panel at the start: six icons across, the swipe hint in the tip's
// place, no ranking.
#include "modes/marble_kit/marble_panel.h"
#include "tests/hud/hud_fixture.h"

namespace {

using hud_test::HudTest;

TEST_F(HudTest, MarblesShowSixIconsAndTheSwipeHintAtTheStart) {
    Scene(GameMode::MarbleGame);
    StartMatch();
    MarblePanel* panel = CurrentMarblePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(panel->marbleNode));
    EXPECT_TRUE(Shown(panel->figerTips));
    EXPECT_FALSE(Shown(hud->modeTipsNode));
    for (const auto& node : hud->tugWarHideNode) EXPECT_FALSE(Shown(node));
    int shown = 0;
    for (auto& icon : panel->marbleCount) shown += Shown(icon.get());
    EXPECT_EQ(shown, 6);
}

}  // namespace
