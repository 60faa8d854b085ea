// The tug panel on the match HUD: what shows at the start, the tapping bar's rules, and the
// fade once the match is decided; the panel in a real window.
#include "modes/tug_war/tug_war_panel.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_testing.h"
#include "tests/hud/hud_fixture.h"
#include "tests/hud/hud_window_fixture.h"

namespace {

using hud_test::HudTest;
using hud_window::HudWindow;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// Returns the live component rather than a copy, so a test can move the image through it as well
// as read its position. The image must be set and carry a RectTransform.
ko::RectTransform& RectOf(const ko::Ref<ko::Image>& image) {
    return *image->GetComponent<ko::RectTransform>();
}

class TugPanelTest : public HudTest {
protected:
    TugWarPanel& Panel() {
        // Call this after Scene has loaded the tug of war. The check is EXPECT_NE because gtest's
        // ASSERT_ macros return no value and so cannot stand in a function that returns a
        // reference.
        TugWarPanel* panel = hud->ModePanelAs<TugWarPanel>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
};

TEST_F(TugPanelTest, TheBarShowsAtTheStartInsteadOfTheRanking) {
    Scene(GameMode::TugWar);
    StartMatch();
    EXPECT_TRUE(Shown(Panel().barObj));
    EXPECT_TRUE(Shown(hud->modeTipsNode));
    for (const auto& node : hud->tugWarHideNode) EXPECT_FALSE(Shown(node));
}

TEST_F(TugPanelTest, TugOfWarBarDrainsFasterAsTheMatchGoesOn) {
    Scene(GameMode::TugWar);
    StartMatch();
    TugWarPanel& panel = Panel();
    struct Case {
        float barTime;
        float perSecond;
    };
    // Each start time leaves the whole measured second inside one speed step: 20.5 runs to 21.5,
    // clear of the change after 20.
    for (Case c : {Case{0, 0.15f}, Case{20.5f, 0.25f}, Case{40.5f, 0.35f}}) {
        SCOPED_TRACE(c.barTime);
        panel.barTime = c.barTime;
        panel.barLeftImage->SetFillAmount(1);
        engine.StepSeconds(1);
        EXPECT_NEAR(1 - panel.barLeftImage->fillAmount(), c.perSecond, 0.005f);
    }
    // The limits belong to the slower step. Speeds are in bar units, 800 to a full bar: 120 / 800
    // is the 0.15 a second measured above, and 200 / 800 the 0.25.
    EXPECT_FLOAT_EQ(TugWarPanel::DrainSpeed(20), 120);
    EXPECT_FLOAT_EQ(TugWarPanel::DrainSpeed(40), 200);
}

TEST_F(TugPanelTest, ATapAddsPowerAndTheMarkerRidesTheFillsEdge) {
    Scene(GameMode::TugWar);
    StartMatch();
    TugWarPanel& panel = Panel();
    // So near the top, the tap overshoots and the fill must stop at 1.
    panel.barLeftImage->SetFillAmount(0.95f);
    TapWorld();
    EXPECT_FLOAT_EQ(panel.barLeftImage->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(RectOf(panel.markImage).anchoredPosition.x, 764);
    EXPECT_FLOAT_EQ(RectOf(panel.markImage).anchoredPosition.y, 17);

    // The points fit x = 800 * fill - 11, held between 13 and 764: 0.5 gives 389, while a full bar
    // would give 789 and stays at 764.
    for (auto [fill, x] : {std::pair{0.0f, 13.0f}, {0.03f, 13.0f}, {0.5f, 389.0f}, {0.96875f, 764.0f}})
        EXPECT_FLOAT_EQ(TugWarPanel::MarkerX(fill), x) << fill;
}

TEST_F(TugPanelTest, TheGoodWindowMovesAndReportsEnteringAndLeavingOnce) {
    Scene(GameMode::TugWar);
    StartMatch();
    TugWarPanel& panel = Panel();
    engine.StepSeconds(0.6f);
    float target = RectOf(panel.rangeImage).anchoredPosition.x;
    EXPECT_GE(target, -42);
    EXPECT_LE(target, 260);
    EXPECT_GE(panel.changeRange, 5);
    EXPECT_LT(panel.changeRange, 11);

    // Hold the window at 0: the marker counts as inside for x in [265, 512].
    panel.changeRange = 1000;
    RectOf(panel.rangeImage).anchoredPosition.x = 0;
    probe->window.clear();
    // Read before the next frame. If the marker already counts as inside, moving to 0.5 reports no
    // new entry and only the exit is expected.
    bool wasInside = panel.isRange;
    panel.barLeftImage->SetFillAmount(0.5f + 0.0025f);  // x 389 after the frame's drain
    engine.StepFrames(3);
    EXPECT_TRUE(panel.isRange);
    EXPECT_EQ(SpriteName(panel.barLeftImage), "UITexture/Pb_green_1");
    // Puts the marker at 800 * 0.2 - 11 = 149 or just below, left of 265.
    panel.barLeftImage->SetFillAmount(0.2f);
    engine.StepFrames(3);
    EXPECT_FALSE(panel.isRange);
    EXPECT_EQ(SpriteName(panel.barLeftImage), "UITexture/Pb_red_1");
    std::vector<std::string> expected =
        wasInside ? std::vector<std::string>{"exit"} : std::vector<std::string>{"enter", "exit"};
    EXPECT_EQ(probe->window, expected);
}

TEST_F(TugPanelTest, OnceDecidedThePanelFadesAwayAndTapsDoNothing) {
    Scene(GameMode::TugWar);
    StartMatch();
    TugWarPanel& panel = Panel();
    // Half full leaves room both ways, so either a drain or a tap would show in the comparison
    // below.
    panel.barLeftImage->SetFillAmount(0.5f);
    hud->ShowResultUI(false);
    engine.StepSeconds(TugWarPanel::kFadeSeconds / 2);
    auto* group = panel.barObj->GetComponent<ko::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_TRUE(Shown(panel.barObj));
    float fill = panel.barLeftImage->fillAmount();
    TapWorld();
    EXPECT_FLOAT_EQ(panel.barLeftImage->fillAmount(), fill) << "no drain and no tap after the decision";
    // With the half already stepped this makes one and a half fade times, well past the end.
    engine.StepSeconds(TugWarPanel::kFadeSeconds);
    EXPECT_FALSE(Shown(panel.barObj));
}

TEST_F(HudWindow, TugPanelReadsWell) {
    // Comes before Open, so the outer run returns here and only the run with a display opens a
    // window.
    if (test_support::RanUnderVirtualDisplay(hud_window::kHudWindowChild)) return;
    Open();
    Scene(GameMode::TugWar);
    Start(1.0f);
    TugWarPanel* panel = hud->ModePanelAs<TugWarPanel>();
    ASSERT_NE(panel, nullptr);
    // No frame is stepped between the taps, so nothing drains until all four have counted.
    for (int i = 0; i < 4; ++i) panel->TouchBar();
    ExpectPanel(Shot("4_tug_of_war"), panel->barObj.get(),
                ko::ui::FindTextContaining(LanguageSetting::GetString("Hud_TugWar_Rule")), "4_tug_of_war");
    EndScene();
}

}  // namespace
