// Guess the order's HUD panel: the slots of a round and the count of rounds done.
#include "modes/guess_order/guess_order_panel.h"
#include "modes/guess_order/guess_order_events.h"
#include "tests/hud/hud_fixture.h"
#include "tests/hud/hud_window_fixture.h"

namespace {

using hud_test::HudTest;
using hud_window::HudWindow;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

TEST_F(HudTest, GuessOrderPanelShowsAtTheStartBesideTheTip) {
    Scene(GameMode::GuessOrder);
    StartMatch();
    ASSERT_NE(hud->ModePanelAs<GuessOrderPanel>(), nullptr);
    EXPECT_TRUE(Shown(hud->ModePanelAs<GuessOrderPanel>()->guessOrderNode));
    EXPECT_TRUE(Shown(hud->modeTipsNode));
    // The nodes in this list have to stay hidden even though the tip beside the panel is shown.
    for (const auto& node : hud->tugWarHideNode) EXPECT_FALSE(Shown(node));
}

// Broadcasts stand in for the stage, so the panel is tested by its reaction to events alone. Each
// guess fills the next slot, right or wrong, and a round start clears the slots.
TEST_F(HudTest, GuessOrderSlotsFillPerRoundAndTheCounterShowsRoundsDone) {
    Scene(GameMode::GuessOrder);
    StartMatch();
    GuessOrderPanel& panel = *hud->ModePanelAs<GuessOrderPanel>();
    EventCenter::Broadcast(eGameEvent_Mode8RoundStart);
    // The first start means that no round is done yet, so the counter shows 0 and not the number
    // of the round being played.
    EXPECT_EQ(panel.guessRoundText->text, "0/2");
    EXPECT_FALSE(Shown(panel.colorNodes[0]));
    EventCenter::Broadcast(eGameEvent_Mode8GuessRight, 2);
    EventCenter::Broadcast(eGameEvent_Mode8GuessNotRight);
    // The sprite follows the guessed index and the slot follows the order of guesses: index 2 came
    // first, so Guess_2 is in slot 0. The wrong guess used up slot 1, and slot 2 is still
    // untouched.
    EXPECT_EQ(SpriteName(panel.colorImages[0]), "UITexture/Guess_2");
    EXPECT_EQ(SpriteName(panel.colorImages[1]), "UITexture/Guess_Error");
    EXPECT_EQ(SpriteName(panel.colorImages[2]), "UITexture/Guess_Default");

    EventCenter::Broadcast(eGameEvent_Mode8RoundStart);
    // A further start counts the earlier round as done, although only two guesses were broadcast
    // in it.
    EXPECT_EQ(panel.guessRoundText->text, "1/2");
    for (auto& slot : panel.colorImages) EXPECT_EQ(SpriteName(slot), "UITexture/Guess_Default");
    for (auto& node : panel.colorNodes) EXPECT_TRUE(Shown(node));
    // Sends 0, 1, 2, 0. Four right guesses do not complete the second round, which takes five, so
    // the counter must not move yet.
    for (int i = 0; i < 4; ++i) EventCenter::Broadcast(eGameEvent_Mode8GuessRight, i % 3);
    EXPECT_EQ(panel.guessRoundText->text, "1/2");
    EventCenter::Broadcast(eGameEvent_Mode8GuessRight, 1);
    EXPECT_EQ(panel.guessRoundText->text, "2/2") << "the last round done counts at once";
    // Two guesses more than the round has slots. The index must stop at 5, or the panel would
    // write past its last image.
    for (int i = 0; i < 2; ++i) EventCenter::Broadcast(eGameEvent_Mode8GuessRight, i % 3);
    EXPECT_EQ(panel.colorImageIndex, 5);  // no slot past the last
}

// The first round is three guesses long: after 2 and 0 the counter still reads 0/2, and the third
// right guess makes it 1/2 with no second round start broadcast.
TEST_F(HudTest, GuessOrderCounterCountsARoundDoneBeforeTheNextStarts) {
    Scene(GameMode::GuessOrder);
    StartMatch();
    GuessOrderPanel& panel = *hud->ModePanelAs<GuessOrderPanel>();
    EventCenter::Broadcast(eGameEvent_Mode8RoundStart);
    for (int k : {2, 0}) EventCenter::Broadcast(eGameEvent_Mode8GuessRight, k);
    EXPECT_EQ(panel.guessRoundText->text, "0/2");
    EventCenter::Broadcast(eGameEvent_Mode8GuessRight, 1);
    EXPECT_EQ(panel.guessRoundText->text, "1/2") << "waiting for round 2, one round is done";
}

TEST_F(HudWindow, GuessOrderPanelReadsWell) {
    // When the helper returns true, the rest of the body is skipped in this process.
    if (test_support::RanUnderVirtualDisplay(hud_window::kHudWindowChild)) return;
    Open();
    Scene(GameMode::GuessOrder);
    Start(3.5f);
    EventCenter::Broadcast(eGameEvent_Mode8RoundStart);
    // Two of the three guesses are given, so the picture shows filled slots next to an empty one.
    EventCenter::Broadcast(eGameEvent_Mode8GuessRight, 0);
    EventCenter::Broadcast(eGameEvent_Mode8GuessRight, 2);
    GuessOrderPanel* panel = hud->ModePanelAs<GuessOrderPanel>();
    ASSERT_NE(panel, nullptr);
    ExpectPanel(Shot("9_guess"), panel->guessOrderNode.get(), panel->guessRoundText.get(), "9_guess");
    EndScene();
}

}  // namespace
