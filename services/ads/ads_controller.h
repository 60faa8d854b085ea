#pragma once
// The one owner of the game's three ad formats: a banner at the bottom during matches, an
// interstitial between matches and a rewarded video that lets a player who lost a season
// stage go on anyway. It loads each format ahead of time, retries failed loads a limited
// number of times, keeps the banner off the home screen, mutes the game while a rewarded
// video plays and announces the video's end on the event bus. It lives for the whole run.
//
// The ad network reports on a thread of its own; every report that matters is put on the
// main-thread queue and handled there, in the order the reports arrived.
#include <string>
#include <vector>

#include "platform/device/ad_network.h"
#include "platform/engine/engine.h"
#include "services/ads/ads_settings.h"

class AdsController : public ko::Component {
public:
    // The living controller, or null.
    static inline AdsController* mInstance = nullptr;

    // The ad units from the build's settings and the environment (services/ads/ads_settings.h).
    AdsController();
    explicit AdsController(const AdsSettings& settings);

    std::string interstitialUnitId;
    std::string rewardedVideoUnitId;
    std::string bannerUnitId;
    // The same ids as one-element lists, for loading the network's adapters.
    std::vector<std::string> interstitialUnitIds;
    std::vector<std::string> rewardedVideoUnitIds;
    std::vector<std::string> bannerUnitIds;

    // Consecutive failed loads after which the regular requests of a format stop.
    int bannerRequestLimit = 10;
    int interstitialLimit = 10;
    int rewardedVideoLimit = 10;
    int bannerRequestFailedNum = 0;
    int interstitialRequestFailedNum = 0;
    int rewardedVideoRequestFailedNum = 0;

    bool finishLoadBanner = false;
    bool isLoadingInterstitial = false;
    // A rewarded video is loaded: the season's fail screen offers its skip button only then.
    bool isRewardVideoReadyForPlay = false;
    bool isVideoAdLoading = false;
    bool hasRewardedVideoReceivedReward = false;
    bool hasRewardedVideoClosed = false;
    // The scenes of the home screen, where no banner shows: the boot opens the home as
    // "MainScene", a match returns to it as "Main". The app's content may name others.
    std::vector<std::string> homeScenes = {"Main", "MainScene"};

    // Runs when the network reports its initialisation finished.
    void SdkInitialized();

    void RequestBanner();
    void RequestInterstitialAd();
    void RequestRewardedVideo();
    void ShowBanner();
    void HideBanner();
    void ShowInterstitialAd();
    // Broadcasts eGameEvent_RewardVideoSuccess once when the video ends, watched or closed.
    void ShowRewardedVideo();
    void LoadInterstitialPluginsForAdUnits();
    void LoadRewardedVideoPluginsForAdUnits();
    void LoadBannerPluginsForAdUnits();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RequestAds();
    void WaitRequestBanner();
    void IVRequestInterstitialAd();
    void IVRequestRewardedVideo();
    void IVShowBanner();
    bool OnHomeScreen() const;

    // On the main thread, one report at a time.
    void HandleAdEvent(const ko::AdEvent& event);
    void OnBannerLoaded();
    void OnBannerFailed();
    void OnInterstitialLoaded();
    void OnInterstitialDismissed();
    void OnInterstitialFailed();
    void OnRewardedVideoLoaded();
    void OnRewardedVideoShown();
    void OnRewardedVideoClosed();
    void OnRewardedVideoReceivedReward();
    void OnRewardedVideoFailed();
    void CompleteRewardedVideo();

    void Subscribe();
    // Game time stands still while a full-screen ad covers the game, so a match loaded
    // behind it (the next try, the next level) starts only when the player sees it.
    void HoldGameTimeWhileAdShows();

    int subscription_ = 0;
    bool holdingTime_ = false;
    float heldTimeScale_ = 1.0f;
};
