/*
 * Drives AdsController on a headless engine against the simulated AdNetwork and checks how it
 * loads, retries and shows banner, interstitial and rewarded ads. A report passes through two
 * stages: the network produces it, which WaitIdle waits for, and the controller acts on it once
 * the main thread steps a frame; some tests inspect the state between the two. A rewarded success
 * comes back as an EventCenter event that the fixture counts. The network and the event table are
 * static, so SetUp and TearDown both clear them.
 */
#include "services/ads/ads_controller.h"

#include <gtest/gtest.h>

#include <atomic>

#include "core/event_center.h"
#include "platform/audio/audio_system.h"
#include "platform/device/ad_network.h"

namespace {

using Pellion::Game::Common::Callback;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// A fresh network per test that fills every request unless the test says otherwise;
// full-screen ads last 1 s (interstitial) and 3 s (rewarded video).
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.rethrowExceptions = true;
        // The table is shared by the whole process, so it is emptied before this fixture adds its
        // own listener; clearing it afterwards would drop that listener.
        EventCenter::mEventTable().clear();
        ko::AdNetwork::Reset();
        config.fillRate = 1.0f;
        config.interstitialSeconds = 1.0f;
        config.rewardedVideoSeconds = 3.0f;
        ko::AdNetwork::Configure(config);
        EventCenter::AddListener(EGameEvent::eGameEvent_RewardVideoSuccess,
                                 Callback<>(this, &AdsTest::OnSuccess));
    }
    // The registered callback holds a pointer to this fixture, so the table must be emptied before
    // the fixture is destroyed.
    void TearDown() override {
        ko::AdNetwork::Reset();
        EventCenter::mEventTable().clear();
    }

    void OnSuccess() { ++successes; }

    // Headless, the network works in lockstep: each frame handles every report that the
    // frame before caused. A few frames let one report's handling cause the next.
    void Pump(int frames = 4) { engine.StepFrames(frames); }
    void Run(float seconds) { engine.StepSeconds(seconds); }
    // Real time: a full-screen ad holds game time still while it shows.
    void RunReal(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Resubmits the whole config, so the durations and the report order stay as the test left
    // them. Requests made from then on use the new rate.
    void SetFill(float fill) {
        config.fillRate = fill;
        ko::AdNetwork::Configure(config);
    }

    // Creates the controller and runs until its first requests have been answered.
    AdsController& Start(const std::string& name = "Ads") {
        // The first Pump handles the initialisation report, which starts the 2 s wait. Running 2.1
        // s gets past it, and the last Pump handles the answers, so on return each first load has
        // either succeeded or been counted as failed.
        AdsController& ads = ko::GameObject::Create(name).AddComponent<AdsController>();
        Pump();
        Run(2.1f);  // the first requests go out 2 s after initialisation
        Pump();
        return ads;
    }

    ko::Engine engine;
    // Editing this changes nothing by itself; it has to be passed to Configure again.
    ko::AdNetworkConfig config;
    // A plain int is enough, because the event is raised while the main thread handles a report,
    // not when the network produces it.
    int successes = 0;
};

// Creates the controller by hand instead of through Start, whose Pump would run past the moments
// between a report's arrival and its handling.
TEST_F(AdsTest, ReportsChangeTheControllerOnlyWhenTheMainThreadHandlesThem) {
    AdsController& ads = ko::GameObject::Create("Ads").AddComponent<AdsController>();
    EXPECT_EQ(AdsController::mInstance, &ads);
    EXPECT_EQ(ads.interstitialUnitIds, std::vector<std::string>{ads.interstitialUnitId});
    EXPECT_TRUE(ko::IsValidAdUnitId(ads.rewardedVideoUnitId));

    ko::AdNetwork::WaitIdle();
    EXPECT_TRUE(ko::AdNetwork::IsSdkInitialized());
    EXPECT_FALSE(ads.IsInvoking("RequestAds")) << "the initialisation report is handled on the main thread";
    engine.StepFrames(1);
    EXPECT_TRUE(ads.IsInvoking("RequestAds"));

    Run(2.1f);
    EXPECT_TRUE(ads.isRewardVideoReadyForPlay);
    EXPECT_FALSE(ads.isVideoAdLoading);
    EXPECT_FALSE(ads.isLoadingInterstitial);
    EXPECT_TRUE(ads.finishLoadBanner);
    EXPECT_TRUE(ko::AdNetwork::ShownBanner());  // a loaded banner shows itself outside the home screen

    ads.ShowRewardedVideo();
    ko::AdNetwork::WaitIdle();
    EXPECT_EQ(ko::AudioSystem::MasterVolume(), 1.0f) << "the shown report waits for the main thread";
    engine.StepFrames(1);
    EXPECT_EQ(ko::AudioSystem::MasterVolume(), 0.0f);

    // Ends the video at once instead of waiting out its 3 s. After WaitIdle the end has been
    // reported but no frame has handled it, so the count is still 0.
    ko::AdNetwork::CloseShowing();
    ko::AdNetwork::WaitIdle();
    EXPECT_EQ(successes, 0);
    engine.StepFrames(1);
    EXPECT_EQ(successes, 1);
}

TEST_F(AdsTest, FailedLoadsAreRetriedUntilTheLimitAndARequestAtShowingTimeStillGoesOut) {
    // Set before Start so that the very first requests already fail.
    SetFill(0.0f);
    AdsController& ads = Start();
    EXPECT_EQ(ads.bannerRequestFailedNum, 1);
    EXPECT_EQ(ads.interstitialRequestFailedNum, 1);
    EXPECT_EQ(ads.rewardedVideoRequestFailedNum, 1);
    EXPECT_FALSE(ads.isLoadingInterstitial);
    EXPECT_FALSE(ads.isVideoAdLoading);
    EXPECT_FALSE(ads.finishLoadBanner);

    // The failures were handled about 0.2 s ago.
    Run(14.5f);
    EXPECT_EQ(ads.rewardedVideoRequestFailedNum, 1) << "the video is retried after 15 s, not before";
    Run(1.0f);
    EXPECT_EQ(ads.rewardedVideoRequestFailedNum, 2);
    EXPECT_EQ(ads.interstitialRequestFailedNum, 1) << "banner and interstitial wait 20 s";
    EXPECT_EQ(ads.bannerRequestFailedNum, 1);
    Run(5.0f);
    EXPECT_EQ(ads.interstitialRequestFailedNum, 2);
    EXPECT_EQ(ads.bannerRequestFailedNum, 2);

    // About 241 s leaves room for twelve more 20 s retries, while going from 2 failures to 10
    // takes only eight. The counts stopping at 10 therefore shows the limit at work, not a lack of
    // time.
    Run(12 * 20.1f);
    EXPECT_EQ(ads.bannerRequestFailedNum, 10);
    EXPECT_EQ(ads.interstitialRequestFailedNum, 10);
    EXPECT_EQ(ads.rewardedVideoRequestFailedNum, 10);

    // Past the limit the regular requests stop (a network that fills again gets none), but
    // asking to show still sends one, 10 s on.
    SetFill(1.0f);
    // Longer than both retry delays (15 s and 20 s), so a retry still pending would have gone out
    // and been filled by now.
    Run(45.0f);
    EXPECT_FALSE(ko::AdNetwork::IsInterstitialReady(ads.interstitialUnitId));
    EXPECT_FALSE(ads.isRewardVideoReadyForPlay);
    EXPECT_FALSE(ads.finishLoadBanner);
    ads.ShowInterstitialAd();
    ads.ShowRewardedVideo();
    EXPECT_FALSE(ko::AdNetwork::Showing()) << "nothing to show yet";
    // 9.5 s stays short of the 10 s delay and the next 1.0 s crosses it, which pins the request
    // between the two checks.
    Run(9.5f);
    EXPECT_FALSE(ko::AdNetwork::IsInterstitialReady(ads.interstitialUnitId));
    Run(1.0f);
    EXPECT_TRUE(ko::AdNetwork::IsInterstitialReady(ads.interstitialUnitId));
    EXPECT_EQ(ads.interstitialRequestFailedNum, 0) << "a successful load resets the count";
    EXPECT_TRUE(ads.isRewardVideoReadyForPlay);
    EXPECT_EQ(ads.rewardedVideoRequestFailedNum, 0);
    EXPECT_EQ(successes, 0);
}

TEST_F(AdsTest, AnInterstitialRequestWhileOneIsUnderWayIsIgnored) {
    // Counts answers as the network reports them, before the controller handles them. It is atomic
    // because a report may arrive on the network's worker thread.
    std::atomic<int> interstitialReports{0};
    ko::AdNetwork::Subscribe([&](const ko::AdEvent& e) {
        if (e.kind == ko::AdEventKind::InterstitialLoaded) ++interstitialReports;
    });
    AdsController& ads = Start();
    ASSERT_EQ(interstitialReports, 1);

    // The shown interstitial is dismissed and the next one is requested at once.
    ads.ShowInterstitialAd();
    ko::AdNetwork::CloseShowing();
    ko::AdNetwork::WaitIdle();
    // Exactly one frame: it handles the dismissal and sends the next request. Another frame could
    // handle the answer and clear the loading flag this test depends on.
    engine.StepFrames(1);
    ASSERT_TRUE(ads.isLoadingInterstitial);

    // The network has answered, but the answer is not handled yet: the request is under way.
    ko::AdNetwork::WaitIdle();
    ads.RequestInterstitialAd();
    ads.RequestInterstitialAd();
    ko::AdNetwork::WaitIdle();
    // One load from Start and one after the dismissal. Had the two extra calls gone through, their
    // answers would have raised the count above 2.
    EXPECT_EQ(interstitialReports, 2);

    Pump();
    EXPECT_FALSE(ads.isLoadingInterstitial);
    EXPECT_TRUE(ko::AdNetwork::IsInterstitialReady(ads.interstitialUnitId));
    EXPECT_EQ(interstitialReports, 2);
}

TEST_F(AdsTest, AnInterstitialEndsAfterItsDurationAndTheNextOneIsLoaded) {
    AdsController& ads = Start();
    ads.ShowInterstitialAd();
    ASSERT_TRUE(ko::AdNetwork::Showing());
    EXPECT_EQ(ko::AdNetwork::Showing()->format, ko::AdFormat::Interstitial);
    EXPECT_FALSE(ko::AdNetwork::IsInterstitialReady(ads.interstitialUnitId));

    double shownAt = ko::Time::timeAsDouble();
    // 30 frames here and 36 below make 1.1 s, just past the interstitial's 1 s. Game time cannot
    // measure this, since it stands still meanwhile.
    RunReal(0.5f);
    EXPECT_TRUE(ko::AdNetwork::Showing());
    EXPECT_EQ(ko::Time::timeAsDouble(), shownAt) << "the game stands still behind the ad";
    RunReal(0.6f);
    EXPECT_FALSE(ko::AdNetwork::Showing());
    Pump();
    EXPECT_GT(ko::Time::timeAsDouble(), shownAt) << "and goes on once it is gone";
    EXPECT_TRUE(ko::AdNetwork::IsInterstitialReady(ads.interstitialUnitId));
    EXPECT_EQ(successes, 0);
}

// Exactly one success per shown video, whichever of its two end reports comes first, and the
// game is silent from the video's start to its end.
TEST_F(AdsTest, EveryShownRewardedVideoSucceedsOnceWithTheSoundMutedMeanwhile) {
    struct Case {
        const char* name;
        // Which of the two end reports the network sends first.
        bool rewardBeforeClose;
        // Ends the video about 1 s in, through CloseShowing, instead of letting its 3 s run out.
        bool closedEarly;
    };
    const Case cases[] = {
        // One controller shows them in turn, so each video must start from clean flags.
        {"watched, close reported first", false, false},
        {"watched, reward reported first", true, false},
        {"closed before its reward", true, true},
    };
    AdsController& ads = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.rewardBeforeClose = c.rewardBeforeClose;
        ko::AdNetwork::Configure(config);
        // From the second case on, this relies on the video that was loaded when the previous one
        // completed.
        ASSERT_TRUE(ads.isRewardVideoReadyForPlay);
        successes = 0;

        ads.ShowRewardedVideo();
        Pump(1);
        EXPECT_EQ(ko::AudioSystem::MasterVolume(), 0.0f);
        RunReal(1.0f);
        EXPECT_EQ(ko::AudioSystem::MasterVolume(), 0.0f);
        EXPECT_EQ(successes, 0);

        if (c.closedEarly) {
            ko::AdNetwork::CloseShowing();
        } else {
            // With the frame and the 1 s already shown this makes about 3.1 s, just past the
            // video's 3 s.
            RunReal(2.1f);
        }
        Pump();
        EXPECT_FALSE(ko::AdNetwork::Showing());
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(ko::AudioSystem::MasterVolume(), 1.0f);
        EXPECT_TRUE(ads.isRewardVideoReadyForPlay) << "the next video is requested on completion";

        // Leaves time for a late second success from the other end report to show up.
        Run(1.0f);
        Pump();
        EXPECT_EQ(successes, 1);
    }
}

TEST_F(AdsTest, ShowingARewardedVideoThatIsNotReadyShowsNothingAndRequestsOneLater) {
    SetFill(0.0f);
    AdsController& ads = Start();
    // Filling again only after the first load has failed leaves no video ready, though a new
    // request would succeed.
    SetFill(1.0f);
    ads.ShowRewardedVideo();
    Pump();
    EXPECT_FALSE(ko::AdNetwork::Showing());
    EXPECT_EQ(ko::AudioSystem::MasterVolume(), 1.0f);
    EXPECT_TRUE(ads.IsInvoking("IVRequestRewardedVideo"));
    // Passes the 10 s delay but stays short of the 15 s retry of the failed load, so the video
    // that arrives comes from the request made at showing time.
    Run(10.1f);
    Pump();
    EXPECT_TRUE(ads.isRewardVideoReadyForPlay);
    EXPECT_EQ(successes, 0);
}

TEST_F(AdsTest, TheBannerStaysOffTheHomeScreen) {
    // The scenes are empty because only their names matter here.
    ko::SceneManager::Register("Main", [] {});
    ko::SceneManager::Register("Mode2_CrossRoad", [] {});
    ko::SceneManager::LoadScene("Main");
    AdsController& ads = Start();
    EXPECT_TRUE(ads.finishLoadBanner);
    EXPECT_FALSE(ko::AdNetwork::ShownBanner()) << "loaded on the home screen: hidden at once";
    ads.ShowBanner();
    // Outlasts the 2 s banner delay, so the banner is absent because of the scene and not because
    // it is still waiting.
    Run(2.1f);
    EXPECT_FALSE(ko::AdNetwork::ShownBanner());

    ko::SceneManager::LoadScene("Mode2_CrossRoad");
    ASSERT_EQ(AdsController::mInstance, &ads) << "the controller survives scene loads";
    ads.ShowBanner();
    Run(1.9f);
    EXPECT_FALSE(ko::AdNetwork::ShownBanner()) << "the banner shows 2 s after it is asked for";
    Run(0.2f);
    ASSERT_TRUE(ko::AdNetwork::ShownBanner());
    EXPECT_EQ(ko::AdNetwork::ShownBanner()->adUnitId, ads.bannerUnitId);
    EXPECT_EQ(ko::AdNetwork::ShownBanner()->position, ko::BannerPosition::BottomCenter);

    // Hiding takes effect within the call; no frame is stepped before the check.
    ads.HideBanner();
    EXPECT_FALSE(ko::AdNetwork::ShownBanner());
}

TEST_F(AdsTest, TheHomeOpenedAtLaunchKeepsTheBannerOffToo) {
    // A second scene name that has to count as the home screen, just like "Main" above.
    ko::SceneManager::Register("MainScene", [] {});
    ko::SceneManager::LoadScene("MainScene");
    AdsController& ads = Start();
    EXPECT_TRUE(ads.finishLoadBanner);
    EXPECT_FALSE(ko::AdNetwork::ShownBanner());
    ads.ShowBanner();
    Run(2.1f);
    EXPECT_FALSE(ko::AdNetwork::ShownBanner());
}

TEST_F(AdsTest, WithTheNetworkSwitchedOffNothingIsRequestedOrShown) {
    // Must come before Start, because the controller initialises the network as soon as it is
    // created.
    ko::AdNetwork::SetEnabled(false);
    AdsController& ads = Start();
    EXPECT_FALSE(ko::AdNetwork::IsSdkInitialized());
    ads.ShowRewardedVideo();
    ads.ShowInterstitialAd();
    ads.ShowBanner();
    // Outlasts both the 2 s banner delay and the 10 s delay of a request made at showing time, so
    // anything those calls had scheduled would have run by now.
    Run(12.0f);
    Pump();
    EXPECT_FALSE(ko::AdNetwork::Showing());
    EXPECT_FALSE(ko::AdNetwork::ShownBanner());
    EXPECT_FALSE(ads.isRewardVideoReadyForPlay);
    // Without a name this covers every scheduled call, so no retry is left waiting either.
    EXPECT_FALSE(ads.IsInvoking());
    EXPECT_EQ(successes, 0);
}

}  // namespace
