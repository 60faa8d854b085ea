// The candy's part of the HUD: the tip waits for the choice of a candy, then shows the tracing
// tip for its three seconds.
#include "modes/candy/candy_panel.h"
#include "modes/candy/candy_events.h"
#include "tests/hud/hud_fixture.h"

namespace {

using hud_test::HudTest;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

TEST_F(HudTest, TheCandyTipFollowsTheChoiceOfACandy) {
    Scene(GameMode::CandyChallenge);
    StartMatch();
    ASSERT_NE(hud->ModePanelAs<CandyPanel>(), nullptr);
    EXPECT_FALSE(Shown(hud->modeTipsNode)) << "nothing to do before the covers are up";
    EXPECT_FALSE(hud->StageProgress()) << "no candy, no reading";
    EventCenter::Broadcast(eGameEvent_Mode1WaitChoose);
    EXPECT_TRUE(Shown(hud->modeTipsNode));
    EXPECT_EQ(hud->modeTipsText->text, LanguageSetting::GetString("Mode_Tips_1_1"));
    engine.StepSeconds(5);
    EXPECT_TRUE(Shown(hud->modeTipsNode)) << "the call to choose stays until the choice";
    EventCenter::Broadcast(eGameEvent_Mode1ChooseComplete);
    EXPECT_EQ(hud->modeTipsText->text, LanguageSetting::GetString("Mode_Tips_1"));
    engine.StepSeconds(CandyPanel::kTipSeconds - 0.1f);
    EXPECT_TRUE(Shown(hud->modeTipsNode));
    engine.StepSeconds(0.6f);
    EXPECT_FALSE(Shown(hud->modeTipsNode));
}

}  // namespace
