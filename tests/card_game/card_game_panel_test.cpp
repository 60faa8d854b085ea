// The card panel on the match HUD: what shows at the start, the score zones, the sliders'
// swing and stop, and the panel in a real window.
#include "modes/card_game/card_game_panel.h"

#include "modes/card_game/card_game_events.h"
#include "platform/ui/ui_testing.h"
#include "tests/hud/hud_fixture.h"
#include "tests/hud/hud_window_fixture.h"

namespace {

using hud_test::HudTest;
using hud_window::HudWindow;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// The image must carry a RectTransform, because the result of the lookup is dereferenced at once.
ko::RectTransform& RectOf(const ko::Ref<ko::Image>& image) {
    return *image->GetComponent<ko::RectTransform>();
}

// The tests drive the panel through stage events and taps, then compare its own state with the
// scores that the probe received.
class CardPanelTest : public HudTest {
protected:
    CardGamePanel& Panel() {
        CardGamePanel* panel = hud->ModePanelAs<CardGamePanel>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
};

TEST_F(CardPanelTest, ThePanelTakesTheTipsAndTheCountersPlaceAtTheStart) {
    Scene(GameMode::CardGame);
    StartMatch();
    EXPECT_TRUE(Shown(Panel().cardUINode));
    EXPECT_FALSE(Shown(hud->modeTipsNode));
    for (const auto& node : hud->tugWarHideNode) EXPECT_FALSE(Shown(node));
    EXPECT_FALSE(Shown(hud->joystickNode));
}

TEST(CardSliderScore, ZonesAroundTheCentre) {
    struct Case {
        float x;
        int score;
    };
    // Both limits belong to the better zone and the side does not matter: 80 and -80 still score
    // 100 while 81 and -81 score 70, and 240 scores 70 while 241 scores 20.
    for (Case c : {Case{0, 100}, Case{79, 100}, Case{80, 100}, Case{-80, 100}, Case{81, 70}, Case{-81, 70},
                   Case{240, 70}, Case{241, 20}, Case{-241, 20}, Case{380, 20}})
        EXPECT_EQ(CardGamePanel::GetSuccess(c.x), c.score) << c.x;
}

TEST_F(CardPanelTest, SlidersSwingAndATapStopsThemWithTheirScore) {
    Scene(GameMode::CardGame);
    StartMatch();
    CardGamePanel& panel = Panel();
    // The test raises the stage event itself, so the slider starts at a known frame.
    EventCenter::Broadcast(eGameEvent_Mode6ShowJudgeRotationStage);
    EXPECT_TRUE(Shown(panel.rotationStageNode));
    EXPECT_FALSE(Shown(panel.strengthStageNode));
    EXPECT_EQ(panel.cardTips->text, LanguageSetting::GetString("CardGame_Tips_1"));
    engine.StepFrames(1);
    // One frame of 1/60 s at 1600 per second moves the bar about 26.7 to the left of the centre.
    EXPECT_NEAR(RectOf(panel.rotationImage).anchoredPosition.x, -1600.0f / 60.0f, 0.01f);  // 1600 per second
    EXPECT_FLOAT_EQ(RectOf(panel.rotationImage).anchoredPosition.y, -50);
    // It turns at the left end and comes back.
    engine.StepSeconds(0.3f);
    // Another 0.3 s covers 480 more, about 507 in all, which is enough to reach the left end and
    // turn.
    EXPECT_TRUE(panel.isAddBar);
    float x = RectOf(panel.rotationImage).anchoredPosition.x;
    engine.StepFrames(1);
    EXPECT_GT(RectOf(panel.rotationImage).anchoredPosition.x, x);

    TapWorld();
    // The position is read after the tap, so the score matches only if the bar stays exactly where
    // it was judged.
    float stopped = RectOf(panel.rotationImage).anchoredPosition.x;
    ASSERT_EQ(probe->rotateScores.size(), 1u);
    EXPECT_EQ(probe->rotateScores[0], CardGamePanel::GetSuccess(stopped));
    EXPECT_FALSE(panel.updateRotationImage);
    for (auto& icon : panel.cardNumImages) EXPECT_TRUE(Shown(icon.get()));  // a spin uses no card

    // One throw more than useCardNum may count: the fourth still sends its score, but the number
    // of used cards stays at 3.
    for (int throwNo = 1; throwNo <= 4; ++throwNo) {
        EventCenter::Broadcast(eGameEvent_Mode6ShowJudgeStrengthStage);
        engine.StepFrames(2);
        TapWorld();
        EXPECT_TRUE(panel.cardTips->text.empty()) << "no call to tap while the card is thrown";
        engine.StepSeconds(0.6f);
    }
    EXPECT_EQ(probe->strengthScores.size(), 4u);
    EXPECT_EQ(panel.useCardNum, 3);
    // Every card spent: each stays in place, dimmed, beside "Throws left".
    for (auto& icon : panel.cardNumImages) {
        EXPECT_TRUE(Shown(icon.get()));
        EXPECT_LT(icon->color.a, 0.5f);
    }

    // The result stops a moving slider without a score.
    EventCenter::Broadcast(eGameEvent_Mode6ShowJudgeRotationStage);
    // The spin slider is moving again here. The tap after the result must add nothing, so the
    // count stays at the one score from the first spin.
    hud->ShowResultUI(false);
    TapWorld();
    EXPECT_EQ(probe->rotateScores.size(), 1u);
}

TEST_F(HudWindow, CardPanelReadsWell) {
    // Where the call reports that the test ran under a virtual display, this process has nothing
    // left to do. The body below runs only where it returns false.
    if (test_support::RanUnderVirtualDisplay(hud_window::kHudWindowChild)) return;
    Open();
    Scene(GameMode::CardGame);
    Start(0.5f);
    EventCenter::Broadcast(eGameEvent_Mode6ShowJudgeStrengthStage);
    engine.StepFrames(7);
    CardGamePanel* panel = hud->ModePanelAs<CardGamePanel>();
    ASSERT_NE(panel, nullptr);
    ExpectPanel(Shot("5_cards"), panel->cardUINode.get(), panel->cardTips.get(), "5_cards");
    // The second picture checks the slider's own node, with its label found by the localized text.
    ExpectPanel(Shot("5_cards_slider"), panel->strengthStageNode.get(),
                ko::ui::FindTextContaining(LanguageSetting::GetString("Hud_Card_Strength")), "5_cards_slider",
                false);
    EndScene();
}

}  // namespace
