// The result screens, what they count, and the ways out of the match.
#include "core/user_data_controller.h"
#include "hud_fixture.h"
#include "match/match_outcome.h"
#include "platform/audio/audio_system.h"
#include "platform/device/ad_network.h"
#include "platform/ui/ui_testing.h"
#include "progression/season_mode_director.h"
#include "services/ads/ads_controller.h"

namespace hud_test {
namespace {

// Adds a record of scene loads. The "Main" loader registered here only writes the name down and
// builds nothing, so after a way out is taken the test can still read which scene was asked for
// and how many times.
class ResultTest : public HudTest {
protected:
    ResultTest() {
        ko::SceneManager::Register("Main", [this] { loads.push_back("Main"); });
    }
    // The button must be active in the hierarchy, and the tap is queued at its centre on the
    // screen, so the click takes the same way as a player's touch. A failed ASSERT here leaves
    // only this helper: the calling test runs on.
    void Click(const ko::Ref<ko::Button>& button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->gameObject().activeInHierarchy());
        ko::ui::QueueTap(ko::ui::ScreenCenter(*button));
        engine.StepFrames(2);
    }
    std::vector<std::string> loads;
};

TEST_F(ResultTest, AWinCountsTheMatchRaisesTheStreakAndCelebrates) {
    UserDataController::AddWinCountForAI(GameMode::CrossBridge);
    Scene(GameMode::CrossBridge);
    StartMatch();
    ko::AudioSystem::ClearPlayLog();
    ASSERT_TRUE(DecideMatch(true, OutcomeCause::Finished));
    // A late second decision, or a second screen asked for, changes nothing.
    EXPECT_FALSE(DecideMatch(false, OutcomeCause::Fell));
    hud->ShowResultUI(false);
    EXPECT_EQ(UserDataController::PlayCount(), 1);
    EXPECT_EQ(UserDataController::GetWinCountForAI(GameMode::CrossBridge), 2);
    EXPECT_EQ(hud->winPanelRank->text, std::to_string(sim->MyRank()));
    EXPECT_EQ(ko::AudioSystem::PlayCount("Sound/Jingle"), 1);
    EXPECT_FALSE(Shown(hud->winPanel));

    engine.StepSeconds(0.45f);
    ASSERT_TRUE(hud->confettiFXObjs[2]);
    EXPECT_EQ(hud->confettiFXObjs[0]->transform().position().z, 16);
    EXPECT_EQ(hud->confettiFXObjs[1]->transform().position().x, -8);
    EXPECT_EQ(hud->confettiFXObjs[2]->transform().localScale().x, 10);

    engine.StepSeconds(0.1f);
    EXPECT_TRUE(Shown(hud->winPanel));
    EXPECT_FALSE(Shown(hud->failedPanel));
    EXPECT_FALSE(Shown(hud->winBackMainBtn.get()));
    EXPECT_NE(ko::ui::FindTextContaining("SURVIVED"), nullptr);
    engine.StepSeconds(1.0f);
    EXPECT_TRUE(Shown(hud->winBackMainBtn.get()));

    Click(hud->winBackMainBtn);
    EXPECT_EQ(loads, (std::vector<std::string>{"Main"}));
}

TEST_F(ResultTest, ALossResetsTheStreakAndOffersTheWayHome) {
    UserDataController::AddWinCountForAI(GameMode::CrossBridge);
    Scene(GameMode::CrossBridge);
    StartMatch();
    ASSERT_TRUE(DecideMatch(false, OutcomeCause::Fell));
    EXPECT_EQ(UserDataController::PlayCount(), 1);
    EXPECT_EQ(UserDataController::GetWinCountForAI(GameMode::CrossBridge), 0);
    engine.StepSeconds(0.55f);
    EXPECT_TRUE(Shown(hud->failedPanel));
    EXPECT_FALSE(Shown(hud->failBackMainBtn.get()));
    EXPECT_FALSE(Shown(hud->skipSeasonAdsBtn.get()));
    engine.StepSeconds(1.0f);
    ASSERT_TRUE(Shown(hud->failBackMainBtn.get()));
    EXPECT_EQ(hud->failBackMainLabel->label->text, "Home");
    // The screen says where the player ended and offers the same match again.
    EXPECT_EQ(hud->failPanelRank->text, "Rank " + std::to_string(sim->MyRank()) + "/30");
    ASSERT_TRUE(Shown(hud->retryBtn.get()));
    Click(hud->failBackMainBtn);
    EXPECT_EQ(loads, (std::vector<std::string>{"Main"}));
}

TEST_F(ResultTest, RetryPlaysTheSameModeAgain) {
    Scene(GameMode::CrossBridge);
    StartMatch();
    hud->ShowResultUI(false);
    engine.StepSeconds(1.6f);
    ASSERT_TRUE(Shown(hud->retryBtn.get()));
    std::string scene = ModeTable::SceneName(GameMode::CrossBridge);
    // The mode's own scene gets a loader that only records. The name is captured by value because
    // the stored loader must not depend on a local variable of the test.
    ko::SceneManager::Register(scene, [this, scene] { loads.push_back(scene); });
    Click(hud->retryBtn);
    EXPECT_EQ(loads, (std::vector<std::string>{scene}));
}

// In the tug of war the decision sets off a team's fall over the edge and the screen waits for
// it; elsewhere it comes after half a second.
struct DelayCase {
    GameMode mode;
    bool win;
    float shownBy;
};

class ResultDelayTest : public ResultTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(ResultDelayTest, TheScreenComesOnceTheDecisiveMomentIsSeen) {
    const DelayCase c = GetParam();
    Scene(c.mode);
    StartMatch();
    hud->ShowResultUI(c.win);
    engine.StepSeconds(c.shownBy - 0.1f);
    EXPECT_FALSE(Shown(hud->winPanel) || Shown(hud->failedPanel));
    engine.StepSeconds(0.1f);
    EXPECT_TRUE(Shown(c.win ? hud->winPanel : hud->failedPanel));
}

INSTANTIATE_TEST_SUITE_P(Modes, ResultDelayTest,
                         ::testing::Values(DelayCase{GameMode::TugWar, true, 2.05f},
                                           DelayCase{GameMode::TugWar, false, 2.05f},
                                           DelayCase{GameMode::BossFight, true, 2.05f},
                                           DelayCase{GameMode::BossFight, false, 0.55f},
                                           DelayCase{GameMode::MarbleGame, false, 0.55f}));

TEST_F(ResultTest, TheLeaveButtonAsksFirst) {
    Scene(GameMode::CrossBridge);
    StartMatch();
    EXPECT_FALSE(Shown(hud->confirmNode));
    Click(hud->backMainBtn);
    EXPECT_TRUE(Shown(hud->confirmNode));
    Click(hud->cancelBtn);
    EXPECT_FALSE(Shown(hud->confirmNode));
    // Cancelling closes the question without loading a scene. The second round then shows that the
    // button can ask again and that only the confirmation leaves.
    EXPECT_TRUE(loads.empty());
    Click(hud->backMainBtn);
    Click(hud->confirmBackBtn);
    EXPECT_EQ(loads, (std::vector<std::string>{"Main"}));
}

// In season mode the HUD hides the feed and the list, and its buttons go on through the season.
// The level's scene is built as a mode scene would be: the simulator and the HUD.
class SeasonResultTest : public ResultTest {
protected:
    SeasonResultTest() {
        ko::AdNetwork::Reset();
        ko::AdNetworkConfig config;
        config.fillRate = 1.0f;
        config.rewardedVideoSeconds = 2.0f;
        ko::AdNetwork::Configure(config);
        // Each load of the level builds a new simulator and HUD and points sim and hud at them.
        // After a retry the test therefore reads the new match, and pointers into the old one must
        // not be kept.
        ko::SceneManager::Register("Mode3_CrossBridge", [this] {
            loads.push_back("Mode3_CrossBridge");
            sim = &ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
            sim->mode = GameMode::CrossBridge;
            hud = &BuildHud(GameMode::CrossBridge);
        });
        // The director's Instance is used only after season mode has been entered and a frame has
        // run. The mode is then set by hand, so that the level entered is the scene registered
        // above.
        SeasonModeDirector::EnterSeasonMode();
        engine.StepFrames(1);
        // This season's level is a glass bridge match.
        SeasonModeDirector::Instance->seasonInfo.curGameMode = GameMode::CrossBridge;
    }
    ~SeasonResultTest() override {
        // Only the video test creates the controller, hence the null check. It is destroyed before
        // the network it works with is reset, so the next test starts with neither.
        if (AdsController::mInstance)
            ko::GameObject::DestroyImmediate(AdsController::mInstance->gameObject());
        ko::AdNetwork::Reset();
    }
    // The player starts the season's level from its showcase.
    void EnterLevel() {
        SeasonModeDirector::Instance->EnterCurrentLevel();
        engine.StepFrames(1);
        ASSERT_NE(hud, nullptr);
    }
};

TEST_F(SeasonResultTest, TheSeasonLookAndRetryingALostLevel) {
    EnterLevel();
    // These two are tested by alpha instead of by Shown: they turn invisible but go on receiving
    // updates, as the rank names further down prove.
    EXPECT_EQ(Alpha(hud->chatNode), 0.0f);
    EXPECT_EQ(Alpha(hud->rankNode), 0.0f);
    EXPECT_FALSE(Shown(hud->waitPlayerNode));
    EXPECT_EQ(hud->gameTimeNode->GetComponent<ko::RectTransform>()->anchoredPosition.y, -300);
    EXPECT_EQ(SpriteName(hud->backMainBtn->GetComponent<ko::Image>()), "UITexture/UI_Icon_Home");
    EXPECT_FALSE(Shown(hud->tugWarHideNode[3]));
    EXPECT_FALSE(Shown(hud->tugWarHideNode[4]));

    StartMatch();
    EventCenter::Broadcast(EGameEvent::eGameEvent_RankInfoUpdate);
    EXPECT_FALSE(hud->rankInfos[0]->nameText->text.empty());  // unseen but kept up to date
    EXPECT_EQ(Alpha(hud->rankNode), 0.0f);

    hud->ShowResultUI(false);
    engine.StepSeconds(1.6f);
    EXPECT_EQ(hud->failBackMainLabel->label->text, "Try again");
    EXPECT_FALSE(Shown(hud->retryBtn.get())) << "the season's own button retries";
    // Entering the level has already recorded one load. Without clearing it, the list would hold
    // two entries and could not show that the click caused exactly one.
    loads.clear();
    Click(hud->failBackMainBtn);
    EXPECT_EQ(loads, (std::vector<std::string>{"Mode3_CrossBridge"}));  // the same level again
    EXPECT_TRUE(SeasonModeDirector::IsSeasonMode());
}

TEST_F(SeasonResultTest, AReadyVideoOffersToPassTheLostLevelAndHoldsTheRetryBack) {
    AdsController& ads = ko::GameObject::Create("Ads").AddComponent<AdsController>();
    // The video has to be ready before the loss, since the offer on the failed panel depends on
    // it.
    StepUntil([&ads] { return ads.isRewardVideoReadyForPlay; }, 10);
    EnterLevel();
    StartMatch();
    int lvBefore = SeasonModeDirector::Instance->seasonInfo.lvInSeason;
    hud->ShowResultUI(false);
    engine.StepSeconds(0.55f);
    EXPECT_TRUE(Shown(hud->skipSeasonAdsBtn.get()));
    engine.StepSeconds(1.0f);
    EXPECT_FALSE(Shown(hud->failBackMainBtn.get()));  // 3 s while a video is on offer
    engine.StepSeconds(2.0f);
    EXPECT_TRUE(Shown(hud->failBackMainBtn.get()));

    Click(hud->skipSeasonAdsBtn);
    // The level changes only some time after the tap, as the video is set to last 2 s, so the test
    // polls the saved level with a limit of 10 instead of stepping a fixed time.
    StepUntil([&] { return UserDataController::GetLvInSeason() != lvBefore; }, 10);
    EXPECT_EQ(UserDataController::GetLvInSeason(), lvBefore + 1);
}

TEST_F(SeasonResultTest, AWonLevelGoesOnToTheNext) {
    EnterLevel();
    StartMatch();
    int lvBefore = SeasonModeDirector::Instance->seasonInfo.lvInSeason;
    hud->ShowResultUI(true);
    engine.StepSeconds(1.6f);
    EXPECT_EQ(hud->winBackMainLabel->label->text, "Next level");
    loads.clear();
    Click(hud->winBackMainBtn);
    // The level is counted as passed by the click itself, even though the next one cannot be
    // loaded here.
    EXPECT_EQ(UserDataController::GetLvInSeason(), lvBefore + 1);
    // Here the next level's mode has no scene: the season run ends and the player goes home
    // rather than staying on a result screen whose button has been used.
    EXPECT_FALSE(SeasonModeDirector::IsSeasonMode());
    EXPECT_EQ(loads, std::vector<std::string>{"Main"});
}

}  // namespace
}  // namespace hud_test
