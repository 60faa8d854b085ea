// The shared HUD at a match's start, for modes without a panel of their own: the tip, the
// ranking, and the joystick only where the mode's row asks for it.
#include "hud_fixture.h"
#include "platform/input/input.h"

namespace hud_test {
namespace {

TEST_F(HudTest, TheStartShowsTheTipTheRankingAndTheJoystickWhereTheRowAsks) {
    struct Case {
        GameMode mode;
        std::function<ko::Ref<ko::GameObject>(GameUIController&)> panel;
        bool rankListShown;
        bool tipShown;
    };
    const Case cases[] = {
        {GameMode::CrossRoad, [](GameUIController& h) { return h.joystickNode; }, true, true},
        {GameMode::CrossBridge, [](GameUIController& h) { return h.modeTipsNode; }, true, true},
    };
    // Both cases run in one engine, so a case must leave no simulator or HUD behind for the one
    // after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Scene(c.mode);
        StartMatch();
        EXPECT_TRUE(Shown(c.panel(*hud)));
        EXPECT_EQ(Shown(hud->rankNode), c.rankListShown);
        for (size_t i = 1; i < hud->tugWarHideNode.size(); ++i)
            EXPECT_EQ(Shown(hud->tugWarHideNode[i]), c.rankListShown) << i;
        EXPECT_EQ(Shown(hud->modeTipsNode), c.tipShown);
        EXPECT_EQ(Shown(hud->joystickNode), c.mode == GameMode::CrossRoad);
        // Destroyed at once rather than at a frame's end, since the next Scene() builds a new pair
        // straight away. Until it does, `hud` and `sim` dangle.
        ko::GameObject::DestroyImmediate(hud->gameObject());
        ko::GameObject::DestroyImmediate(sim->gameObject());
    }
}

TEST_F(HudTest, TheModeTipGrowsInAndShrinksAwayAfterThreeSeconds) {
    Scene(GameMode::GuessOrder);
    StartMatch();
    EXPECT_EQ(hud->modeTipsText->text, LanguageSetting::GetString("Mode_Tips_8"));
    // StartMatch() stops on the frame that sets isStartGame, so the tip has barely begun to grow;
    // a step before this check could break it.
    EXPECT_LT(hud->modeTipsNode->transform().localScale().x, 0.01f);
    engine.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(hud->modeTipsNode->transform().localScale().x, 1.0f);
    // Brackets the three seconds: 0.5 + 2.4 = 2.9 s after the start the tip still shows, and 0.6 s
    // later, at 3.5 s, it is gone.
    engine.StepSeconds(2.4f);
    EXPECT_TRUE(Shown(hud->modeTipsNode));
    engine.StepSeconds(0.6f);
    EXPECT_FALSE(Shown(hud->modeTipsNode));
}

TEST_F(HudTest, TheJoystickReportsMoving) {
    Scene(GameMode::CrossRoad);
    StartMatch();
    ko::Vector2 stick = hud->joystickNode->GetComponent<ko::RectTransform>()->screenRect().center();
    input.InjectFingerDown(1, stick);
    engine.StepFrames(1);
    // Sixty pixels right of the press point; the axis must be read before the finger lifts.
    input.InjectFingerMove(1, stick + ko::Vector2(60, 0));
    engine.StepFrames(1);
    EXPECT_GT(ko::Input::GetAxis("HorizontalMove"), 0.2f);
    input.InjectFingerUp(1);
    engine.StepFrames(1);
    // The exact list also proves that moving is reported on a change, not on each frame held.
    EXPECT_EQ(probe->moves, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace hud_test
