// A whole visit, headless, driven as a player would: boot, the home, a mode page and a mode,
// start, the matchmaking wait, the red light scene with its lobby, 3-2-1 and clock, the
// result, and back home with an interstitial.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/content.h"
#include "content/shell/home_driver.h"
#include "content/shell/shell_content.h"
#include "core/user_data_controller.h"
#include "match/fake_player_manager.h"
#include "modes/red_light/autoplay_red_light.h"
#include "platform/device/ad_network.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "progression/main_ui_controller.h"
#include "ui/game_ui_controller.h"

namespace {

class HomeToResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ko::Random::SetGlobalSeed(4);
        ko::Prefs::Get().DeleteAll();
        engine.rethrowExceptions = true;
        ko::Resources::SetAssetsDir(KNOCKOUT_ASSETS_DIR);
        engine.GetSystem<ko::InputSystem>();
        engine.GetSystem<ko::UiSystem>();
        engine.GetSystem<ko::RenderSystem>();
        RegisterContent();
        adListener = ko::AdNetwork::Subscribe([this](const ko::AdEvent& e) { adEvents.insert(e.kind); });
    }
    void TearDown() override { ko::AdNetwork::Unsubscribe(adListener); }

    // Steps until `done` holds or `seconds` of game time pass; whether it held.
    template <typename F>
    bool StepUntil(F done, float seconds) {
        double end = ko::Time::timeAsDouble() + seconds;
        for (;;) {
            if (done()) return true;  // asked once per frame: it may act, like a press
            if (ko::Time::timeAsDouble() >= end) return false;
            engine.StepFrames(1);
        }
    }

    ko::Engine engine;
    int adListener = 0;
    std::set<ko::AdEventKind> adEvents;
};

TEST_F(HomeToResultTest, BootHomeRedLightResultAndBackHome) {
    ASSERT_TRUE(ko::SceneManager::LoadScene(shell_content::kBootScene));
    ASSERT_TRUE(StepUntil([] { return MainUIController::Instance != nullptr; }, 10)) << "the home never came";
    engine.StepFrames(2);

    // Page 2 holds the first modes; pick red light and start.
    ASSERT_TRUE(home_driver::Click(home_driver::kPageRight));
    ASSERT_TRUE(home_driver::Click(home_driver::ModeButton(GameMode::CrossRoad)));
    double startedAt = ko::Time::timeAsDouble();
    ASSERT_TRUE(home_driver::Click(home_driver::kStart));
    ASSERT_TRUE(StepUntil([] { return ko::SceneManager::ActiveSceneName() == "Mode2_CrossRoad"; }, 5));
    double waited = ko::Time::timeAsDouble() - startedAt;
    EXPECT_GE(waited, 1.0);
    EXPECT_LE(waited, 3.5);  // the 1-3 s wait and the background load

    RedLightAutoplay::Attach();
    GameUIController* hud = GameUIController::Instance;
    ASSERT_NE(hud, nullptr);
    std::set<std::string> countdown;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (hud->timeCoutDown && !hud->timeCoutDown->text.empty())
                countdown.insert(hud->timeCoutDown->text);
            return hud->isStartGame;
        },
        10));
    EXPECT_EQ(hud->nowPlayerCount->text, "(30/30)");
    EXPECT_EQ(countdown, (std::set<std::string>{"1", "2", "3"}));
    EXPECT_EQ(hud->gameTimeCoutDown->text, "00:45");  // the full time at the start
    engine.StepSeconds(1.05f);
    EXPECT_EQ(hud->gameTimeCoutDown->text, "00:44");

    int playsBefore = UserDataController::PlayCount();
    ASSERT_TRUE(StepUntil([&] { return hud->endGame; }, 50)) << "no result";
    EXPECT_EQ(UserDataController::PlayCount(), playsBefore + 1);
    ASSERT_TRUE(StepUntil([&] { return hud->winPanel && hud->winPanel->activeInHierarchy(); }, 2))
        << "the bot should have crossed";
    ASSERT_TRUE(StepUntil([&] { return hud->winBackMainBtn && hud->winBackMainBtn->Click(); }, 3));
    ASSERT_TRUE(StepUntil([] { return MainUIController::Instance != nullptr; }, 5)) << "not back home";
    EXPECT_EQ(ko::SceneManager::ActiveSceneName(), "Main");
    StepUntil([&] { return adEvents.count(ko::AdEventKind::InterstitialShown) != 0; }, 2);
    EXPECT_TRUE(adEvents.count(ko::AdEventKind::InterstitialShown)) << "no interstitial on leaving";
}

}  // namespace
