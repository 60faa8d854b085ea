// The season's ways on from a result screen, with the real HUD and the desktop ad network:
// every button leads to a level that starts, and a full-screen ad holds the game still.
#include "platform/device/ad_network.h"
#include "platform/ui/ui_testing.h"
#include "progression/season_mode_director.h"
#include "services/ads/ads_controller.h"
#include "tests/hud/hud_fixture.h"

namespace {

using hud_test::HudTest;

// The level scenes start their lobby as a mode's scene does.
class LobbyOpener : public ko::Component {
public:
    FakePlayerManager* sim = nullptr;
    void Start() override { sim->RunPlayerJoinSimultor(1.0f); }
};

// The first season's first two levels (red light, the candy) have stand-in scenes with the
// real HUD and a lobby.
class SeasonFlowTest : public HudTest {
protected:
    SeasonFlowTest() {
        ko::AdNetwork::Reset();
        ko::AdNetworkConfig config;
        config.fillRate = 1.0f;
        config.interstitialSeconds = 3.0f;
        config.rewardedVideoSeconds = 2.0f;
        ko::AdNetwork::Configure(config);
        ko::SceneManager::Register("Main", [this] { loads.push_back("Main"); });
        for (auto [scene, mode] : {std::pair{"Mode2_CrossRoad", GameMode::CrossRoad},
                                   std::pair{"Mode1_CandyChllenge", GameMode::CandyChallenge}}) {
            ko::SceneManager::Register(scene, [this, scene = std::string(scene), mode = mode] {
                loads.push_back(scene);
                sim = &ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
                sim->mode = mode;
                hud = &BuildHud(mode);
                ko::GameObject::Create("Stage").AddComponent<LobbyOpener>().sim = sim;
            });
        }
        ads = &ko::GameObject::Create("Ads").AddComponent<AdsController>();
        StepUntil([this] { return ads->isRewardVideoReadyForPlay; }, 10);
        SeasonModeDirector::EnterSeasonMode();
        engine.StepFrames(1);
    }
    ~SeasonFlowTest() override {
        if (AdsController::mInstance)
            ko::GameObject::DestroyImmediate(AdsController::mInstance->gameObject());
        ko::AdNetwork::Reset();
    }

    void Click(const ko::Ref<ko::Button>& button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->gameObject().activeInHierarchy());
        ko::ui::QueueTap(ko::ui::ScreenCenter(*button));
        engine.StepFrames(2);
    }
    // Level 1 (red light) from the showcase to its failure screen with both buttons shown.
    void LoseTheFirstLevel() {
        SeasonModeDirector::Instance->EnterCurrentLevel();
        engine.StepFrames(1);
        ASSERT_NE(hud, nullptr);
        StepUntil([this] { return hud->isStartGame; }, 20);
        hud->ShowResultUI(false);
        StepUntil([this] { return Shown(hud->failBackMainBtn.get()); }, 5);
    }
    // Frames stepped without looking at game time, which an ad may hold still.
    void StepRealSeconds(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60.0f)); }

    AdsController* ads = nullptr;
    std::vector<std::string> loads;
};

TEST_F(SeasonFlowTest, AVideoWatchedOnTheFailureScreenStartsTheNextLevel) {
    LoseTheFirstLevel();
    ASSERT_TRUE(Shown(hud->skipSeasonAdsBtn.get()));
    loads.clear();
    Click(hud->skipSeasonAdsBtn);
    StepRealSeconds(2.5f);  // the video plays to its end

    SeasonModeDirector& d = *SeasonModeDirector::Instance;
    EXPECT_EQ(d.seasonInfo.lvInSeason, 2);
    EXPECT_EQ(d.seasonInfo.curGameMode, GameMode::CandyChallenge);
    EXPECT_EQ(loads, std::vector<std::string>{"Mode1_CandyChllenge"});
    EXPECT_FALSE(Shown(hud->failedPanel));
    StepUntil([this] { return hud->isStartGame; }, 20);
}

TEST_F(SeasonFlowTest, TryAgainBehindAnInterstitialStartsTheLobbyOnlyOnceTheAdIsGone) {
    LoseTheFirstLevel();
    StepUntil([this] { return ko::AdNetwork::IsInterstitialReady(ads->interstitialUnitId); }, 10);
    loads.clear();
    probe->startTime = -1;
    Click(hud->failBackMainBtn);
    ASSERT_EQ(loads, std::vector<std::string>{"Mode2_CrossRoad"});
    ASSERT_TRUE(ko::AdNetwork::Showing().has_value());

    double heldAt = ko::Time::timeAsDouble();
    StepRealSeconds(2.5f);
    EXPECT_TRUE(ko::AdNetwork::Showing().has_value());
    EXPECT_NEAR(ko::Time::timeAsDouble(), heldAt, 1e-6) << "game time runs behind the ad";
    EXPECT_EQ(probe->startTime, -1) << "the countdown ran behind the ad";
    EXPECT_LE(static_cast<int>(sim->PlayerInfos().size()), 1) << "the lobby filled behind the ad";

    StepRealSeconds(1.0f);
    EXPECT_FALSE(ko::AdNetwork::Showing().has_value());
    EXPECT_FLOAT_EQ(ko::Time::timeScale(), 1.0f);
    StepUntil([this] { return hud->isStartGame; }, 20);
}

TEST_F(SeasonFlowTest, EveryResultButtonOfTheSeasonLeadsToALevelThatLoads) {
    // A won level goes on to the next.
    SeasonModeDirector::Instance->EnterCurrentLevel();
    engine.StepFrames(1);
    StepUntil([this] { return hud->isStartGame; }, 20);
    hud->ShowResultUI(true);
    StepUntil([this] { return Shown(hud->winBackMainBtn.get()); }, 5);
    loads.clear();
    Click(hud->winBackMainBtn);
    StepRealSeconds(4.0f);  // past the interstitial
    EXPECT_EQ(loads, std::vector<std::string>{"Mode1_CandyChllenge"});
    EXPECT_EQ(SeasonModeDirector::Instance->seasonInfo.lvInSeason, 2);

    // A lost one is played again; the way home leaves the season.
    StepUntil([this] { return hud->isStartGame; }, 20);
    hud->ShowResultUI(false);
    StepUntil([this] { return Shown(hud->failBackMainBtn.get()); }, 5);
    loads.clear();
    Click(hud->failBackMainBtn);
    StepRealSeconds(4.0f);
    EXPECT_EQ(loads, std::vector<std::string>{"Mode1_CandyChllenge"});
    EXPECT_EQ(SeasonModeDirector::Instance->seasonInfo.lvInSeason, 2);

    StepUntil([this] { return hud->isStartGame; }, 20);
    loads.clear();
    Click(hud->backMainBtn);
    Click(hud->confirmBackBtn);
    StepRealSeconds(4.0f);
    EXPECT_EQ(loads, std::vector<std::string>{"Main"});
    EXPECT_FALSE(SeasonModeDirector::IsSeasonMode());
}

}  // namespace
