// The boss fight's HUD panel: the runner's bar and the steering hint during the run, the
// boss's bar and "VS" from the fight on, the warning look at 30 % only once the fight began;
// the panel in a real window.
#include "modes/boss_fight/boss_fight_panel.h"
#include "boss_fight_fixture.h"
#include "core/localization/language_setting.h"
#include "modes/boss_fight/boss_fight_events.h"
#include "platform/ui/ui_testing.h"
#include "tests/hud/hud_window_fixture.h"

namespace boss_fight_test {
namespace {

using hud_window::HudWindow;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// A missing image or sprite gives an empty name, so callers can compare names without null checks
// of their own.
std::string SpriteName(const ko::Ref<ko::Image>& image) {
    return image && image->sprite ? image->sprite->name : "";
}

TEST_F(BossFightTest, TheBarsFollowTheHealthAndWarnOnlyInTheFight) {
    StepUntilRunning();
    engine.StepFrames(1);
    GameUIController& hud = *GameUIController::Instance;
    BossFightPanel& panel = *hud.ModePanelAs<BossFightPanel>();
    EXPECT_TRUE(panel.playerFightBar->activeInHierarchy());
    EXPECT_FALSE(panel.bossFightBar->activeInHierarchy());
    EXPECT_FALSE(hud.modeTipsNode->activeInHierarchy()) << "the steering hint takes the tip's place";
    // 30 of 100 HP fills 0.3 of the bar. That is already the warning level, yet the look must stay
    // normal while the runner is still on the track.
    Runner().HP = 30;
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(panel.playerFightFill->fillAmount(), 0.3f);
    EXPECT_NE(SpriteName(panel.playerFightFill), BossFightPanel::kWarningBarSprite);
    // The frames stepped above count as well, so slightly more than the hint's time has passed
    // since the match was seen running.
    engine.StepSeconds(BossFightPanel::kHintSeconds);
    EXPECT_FALSE(panel.bossFightMoveTips->activeInHierarchy());

    StepUntilFighting();
    EXPECT_TRUE(panel.bossFightBar->activeInHierarchy());
    EXPECT_EQ(panel.vsFightText->text, "VS");
    EXPECT_EQ(hud.modeTipsText->text, LanguageSetting::GetString("Mode_Tips_10"));
    // The boss is one point above the limit and the runner exactly on it, which shows that each
    // bar is judged by its own health. The runner's HP is set again because pick-ups on the way to
    // the fight can change it.
    Stage().bossFightFakePlayerLogic->HP = 31;
    Runner().HP = 30;
    engine.StepFrames(1);
    EXPECT_EQ(SpriteName(panel.playerFightFill), BossFightPanel::kWarningBarSprite);
    EXPECT_NE(SpriteName(panel.bossFightFill), BossFightPanel::kWarningBarSprite);
    // One point less brings the boss to exactly 30 %, and the limit itself already counts as a
    // warning.
    Stage().bossFightFakePlayerLogic->HP = 30;
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(panel.bossFightFill->fillAmount(), 0.3f);
    EXPECT_EQ(SpriteName(panel.bossFightFill), BossFightPanel::kWarningBarSprite);
}

TEST_F(HudWindow, BossFightPanelReadsWell) {
    // True means the test has been run under a virtual display, so nothing is left to do here.
    if (test_support::RanUnderVirtualDisplay(hud_window::kHudWindowChild)) return;
    Open();
    Scene(GameMode::BossFight);
    Start(0.5f);
    // The event alone brings up the fight's look, without playing the run first; the boss's bar
    // has to be showing before the shot is taken.
    EventCenter::Broadcast(eGameEvent_Mode10StartFight);
    engine.StepSeconds(0.5f);
    BossFightPanel* panel = hud->ModePanelAs<BossFightPanel>();
    ASSERT_NE(panel, nullptr);
    ko::TexturePtr boss = Shot("8_boss");
    // Both bars are checked against the same shot, each with the text that names its owner.
    ExpectPanel(boss, panel->playerFightBar.get(),
                ko::ui::FindTextContaining(LanguageSetting::GetString("PlayerName_You")), "8_boss_player");
    ExpectPanel(boss, panel->bossFightBar.get(),
                ko::ui::FindTextContaining(LanguageSetting::GetString("Hud_Boss")), "8_boss_boss");
    EndScene();
}

}  // namespace
}  // namespace boss_fight_test
