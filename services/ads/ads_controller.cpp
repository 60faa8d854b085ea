/*
 * Turns the ad network's reports into the load state of three ad formats and decides from that
 * state when to request, show or hide an ad. Awake subscribes and starts the SDK; its
 * initialisation report loads the adapters and, after a delay, sends the first requests. From then
 * on the reports drive the cycle: a load resets the format's failure count, a failure schedules a
 * retry, and an interstitial or rewarded video that has ended requests its successor. The flags
 * and counters are touched on the main thread only, so they need no lock.
 */
#include "services/ads/ads_controller.h"

#include <algorithm>

#include "core/event_center.h"
#include "platform/audio/audio_system.h"
#include "platform/device/ad_playback.h"
#include "platform/device/dispatch_queue.h"
#include "platform/engine/time.h"
#include "services/ads/house_ads.h"

namespace {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

constexpr float kRequestAdsDelay = 2.0f;
constexpr float kBannerRetryDelay = 20.0f;
constexpr float kInterstitialRetryDelay = 20.0f;
constexpr float kRewardedVideoRetryDelay = 15.0f;
constexpr float kRequestAtShowDelay = 10.0f;
constexpr float kShowBannerDelay = 2.0f;

// Reports that change nothing (clicks, an interstitial on screen, a video that could not
// play, impressions) never reach the main thread.
bool Handled(ko::AdEventKind kind) {
    using K = ko::AdEventKind;
    // Keep this list in step with the switch in HandleAdEvent: a kind added only there is dropped
    // here before it reaches the queue.
    switch (kind) {
        case K::SdkInitialized:
        case K::BannerLoaded:
        case K::BannerFailed:
        case K::InterstitialLoaded:
        case K::InterstitialDismissed:
        case K::InterstitialFailed:
        case K::RewardedVideoLoaded:
        case K::RewardedVideoShown:
        case K::RewardedVideoClosed:
        case K::RewardedVideoReceivedReward:
        case K::RewardedVideoFailed:
            return true;
        default:
            return false;
    }
}

}  // namespace

AdsController::AdsController() : AdsController(AdsSettings::FromEnvironment()) {}

AdsController::AdsController(const AdsSettings& settings)
    : interstitialUnitId(settings.interstitialUnitId),
      rewardedVideoUnitId(settings.rewardedVideoUnitId),
      bannerUnitId(settings.bannerUnitId) {}

void AdsController::Awake() {
    // A second controller destroys its own object and returns before subscribing, so each report
    // is handled once. Its OnDestroy then sees that it is not the instance and leaves the first
    // one's subscription alone.
    if (mInstance != nullptr && mInstance != this) {
        ko::GameObject::Destroy(gameObject());
        return;
    }
    mInstance = this;
    ko::GameObject::DontDestroyOnLoad(gameObject());
    ko::Engine::Current().GetSystem<ko::AdPlayback>().SetWordingSource(HouseAdWording);
    // The subscription must exist before InitializeSdk is called, because the first requests hang
    // on the initialisation report and would not be sent if it were missed.
    Subscribe();
    interstitialUnitIds = {interstitialUnitId};
    rewardedVideoUnitIds = {rewardedVideoUnitId};
    bannerUnitIds = {bannerUnitId};
    // The network answers with its initialisation-finished report, which runs SdkInitialized.
    ko::AdNetwork::InitializeSdk(bannerUnitId);
}

void AdsController::OnDestroy() {
    if (mInstance != this) return;
    // Time scale is global and outlives this component. Without this, a controller destroyed while
    // an ad is up would leave the game at scale 0.
    if (holdingTime_) ko::Time::SetTimeScale(heldTimeScale_);
    ko::AdNetwork::Unsubscribe(subscription_);
    subscription_ = 0;
    mInstance = nullptr;
}

void AdsController::Subscribe() {
    // The listener runs on the network's thread: it only copies the report onto the main
    // thread's queue. The handle turns empty if this controller is gone by then.
    std::shared_ptr<ko::DispatchQueue> queue = ko::MainThreadDispatch::Queue();
    ko::Ref<AdsController> self(this);
    subscription_ = ko::AdNetwork::Subscribe([queue, self](const ko::AdEvent& event) {
        // Runs on the network's thread, so it looks at the event alone and touches no controller
        // state.
        if (!Handled(event.kind)) return;
        queue->Post([self, event] {
            if (AdsController* controller = self.get()) controller->HandleAdEvent(event);
        });
    });
}

void AdsController::HandleAdEvent(const ko::AdEvent& event) {
    using K = ko::AdEventKind;
    switch (event.kind) {
        case K::SdkInitialized:
            SdkInitialized();
            break;
        case K::BannerLoaded:
            OnBannerLoaded();
            break;
        case K::BannerFailed:
            OnBannerFailed();
            break;
        case K::InterstitialLoaded:
            OnInterstitialLoaded();
            break;
        case K::InterstitialDismissed:
            OnInterstitialDismissed();
            break;
        case K::InterstitialFailed:
            OnInterstitialFailed();
            break;
        case K::RewardedVideoLoaded:
            OnRewardedVideoLoaded();
            break;
        case K::RewardedVideoShown:
            OnRewardedVideoShown();
            break;
        case K::RewardedVideoClosed:
            OnRewardedVideoClosed();
            break;
        case K::RewardedVideoReceivedReward:
            OnRewardedVideoReceivedReward();
            break;
        case K::RewardedVideoFailed:
            OnRewardedVideoFailed();
            break;
        default:
            break;
    }
}

// --- start-up ------------------------------------------------------------------------

void AdsController::SdkInitialized() {
    LoadInterstitialPluginsForAdUnits();
    LoadRewardedVideoPluginsForAdUnits();
    LoadBannerPluginsForAdUnits();
    // The invoked lambdas capture this directly, unlike the network listener, which can outlast
    // the controller and therefore holds a Ref.
    Invoke("RequestAds", kRequestAdsDelay, [this] { RequestAds(); });
}

void AdsController::LoadInterstitialPluginsForAdUnits() {
    if (ko::AdNetwork::IsSdkInitialized())
        ko::AdNetwork::LoadInterstitialPluginsForAdUnits(interstitialUnitIds);
}

void AdsController::LoadRewardedVideoPluginsForAdUnits() {
    if (ko::AdNetwork::IsSdkInitialized())
        ko::AdNetwork::LoadRewardedVideoPluginsForAdUnits(rewardedVideoUnitIds);
}

void AdsController::LoadBannerPluginsForAdUnits() {
    if (ko::AdNetwork::IsSdkInitialized()) ko::AdNetwork::LoadBannerPluginsForAdUnits(bannerUnitIds);
}

void AdsController::RequestAds() {
    RequestBanner();
    RequestInterstitialAd();
    RequestRewardedVideo();
}

// --- requests ------------------------------------------------------------------------

void AdsController::RequestBanner() {
    // The count covers failures in a row, since OnBannerLoaded sets it back to 0. With the limit
    // at 10, the request after the ninth failure still goes out and the one after the tenth does
    // not.
    if (bannerRequestFailedNum < bannerRequestLimit && ko::AdNetwork::IsSdkInitialized())
        ko::AdNetwork::RequestBanner(bannerUnitId, ko::BannerPosition::BottomCenter,
                                     ko::BannerSize::Size320x50, "", "");
}

void AdsController::RequestInterstitialAd() {
    if (isLoadingInterstitial || interstitialRequestFailedNum >= interstitialLimit) return;
    // Marks the load as under way so that further calls are ignored until OnInterstitialLoaded or
    // OnInterstitialFailed clears the flag.
    isLoadingInterstitial = true;
    if (ko::AdNetwork::IsSdkInitialized()) ko::AdNetwork::RequestInterstitialAd(interstitialUnitId, "", "");
}

void AdsController::RequestRewardedVideo() {
    // A video that is ready or on its way is enough; CompleteRewardedVideo and the failure report
    // clear these flags to let the next request through.
    if (isRewardVideoReadyForPlay || isVideoAdLoading || rewardedVideoRequestFailedNum >= rewardedVideoLimit)
        return;
    isVideoAdLoading = true;
    if (ko::AdNetwork::IsSdkInitialized()) ko::AdNetwork::RequestRewardedVideo(rewardedVideoUnitId, {});
}

void AdsController::WaitRequestBanner() {
    // Another request, such as the one in IVShowBanner, may have brought a banner in during the
    // wait.
    if (!finishLoadBanner) RequestBanner();
}

void AdsController::IVRequestInterstitialAd() {
    // Goes straight to the network, past the loading flag and the failure limit, so a wish to show
    // an ad still leads to a request after the regular ones have stopped.
    ko::AdNetwork::RequestInterstitialAd(interstitialUnitId, "", "");
}

void AdsController::IVRequestRewardedVideo() {
    ko::AdNetwork::RequestRewardedVideo(rewardedVideoUnitId, {});
}

// --- showing -------------------------------------------------------------------------

void AdsController::ShowInterstitialAd() {
    if (!ko::AdNetwork::IsSdkInitialized()) return;
    if (ko::AdNetwork::IsInterstitialReady(interstitialUnitId)) {
        ko::AdNetwork::ShowInterstitialAd(interstitialUnitId);
        HoldGameTimeWhileAdShows();
    } else {
        // Nothing is shown in this case, now or when the load arrives; the delayed request only
        // prepares an ad for a later call.
        Invoke("IVRequestInterstitialAd", kRequestAtShowDelay, [this] { IVRequestInterstitialAd(); });
    }
}

void AdsController::ShowRewardedVideo() {
    if (!ko::AdNetwork::IsSdkInitialized()) return;
    // Either source is enough: the flag set by the loaded report, or the network's own answer,
    // which may be ahead of a report still in the queue.
    if (!isRewardVideoReadyForPlay && !ko::AdNetwork::HasRewardedVideo(rewardedVideoUnitId)) {
        Invoke("IVRequestRewardedVideo", kRequestAtShowDelay, [this] { IVRequestRewardedVideo(); });
        return;
    }
    ko::AdNetwork::ShowRewardedVideo(rewardedVideoUnitId, "");
    // Reports are handled later from the main-thread queue, so resetting after the show call is
    // early enough. Without the reset, a second video would find both flags still set from the
    // first, and neither of its reports would complete it.
    hasRewardedVideoReceivedReward = false;
    hasRewardedVideoClosed = false;
    HoldGameTimeWhileAdShows();
}

void AdsController::Update() {
    // The end of an ad is noticed here by polling, whichever format it was and whether or not a
    // report came.
    HoldGameTimeWhileAdShows();
}

void AdsController::HoldGameTimeWhileAdShows() {
    bool covered = ko::AdNetwork::Showing().has_value();
    // Acts only on a change. If the scale were saved on every covered frame, the second frame
    // would save the 0 set by the first and time would never resume. For example, a scale of 0.5
    // is saved once, replaced by 0 and put back when the ad is gone.
    if (covered == holdingTime_) return;
    holdingTime_ = covered;
    if (covered) {
        heldTimeScale_ = ko::Time::timeScale();
        ko::Time::SetTimeScale(0);
    } else {
        ko::Time::SetTimeScale(heldTimeScale_);
    }
}

void AdsController::ShowBanner() {
    Invoke("IVShowBanner", kShowBannerDelay, [this] { IVShowBanner(); });
}

bool AdsController::OnHomeScreen() const {
    const std::string& active = ko::SceneManager::ActiveSceneName();
    return std::find(homeScenes.begin(), homeScenes.end(), active) != homeScenes.end();
}

void AdsController::IVShowBanner() {
    // The scene is checked when the delay has run out, not when ShowBanner was called, because the
    // player may have gone home in between.
    if (OnHomeScreen()) return;
    if (!finishLoadBanner) {
        RequestBanner();
    } else {
        ko::AdNetwork::ShowBanner(bannerUnitId, true);
    }
}

void AdsController::HideBanner() {
    if (ko::AdNetwork::IsSdkInitialized()) ko::AdNetwork::ShowBanner(bannerUnitId, false);
}

// --- reports -------------------------------------------------------------------------

void AdsController::OnBannerLoaded() {
    bannerRequestFailedNum = 0;
    finishLoadBanner = true;
    // A load can finish after the player has returned to the home screen, so the scene is checked
    // again here.
    if (OnHomeScreen()) HideBanner();
}

void AdsController::OnBannerFailed() {
    // Sends later show calls back to requesting, and lets WaitRequestBanner through when the retry
    // is due.
    finishLoadBanner = false;
    bannerRequestFailedNum += 1;
    Invoke("WaitRequestBanner", kBannerRetryDelay, [this] { WaitRequestBanner(); });
}

void AdsController::OnInterstitialLoaded() {
    isLoadingInterstitial = false;
    interstitialRequestFailedNum = 0;
}

void AdsController::OnInterstitialDismissed() {
    // The loading flag was cleared when this ad loaded, so the request passes and the next
    // interstitial loads well before it is needed.
    RequestInterstitialAd();
}

void AdsController::OnInterstitialFailed() {
    isLoadingInterstitial = false;
    interstitialRequestFailedNum += 1;
    // A retry is scheduled after every failure, but the limit is tested when it runs: the tenth
    // failure in a row still schedules one, which then returns without a request and ends the
    // chain.
    Invoke("RequestInterstitialAd", kInterstitialRetryDelay, [this] { RequestInterstitialAd(); });
}

void AdsController::OnRewardedVideoLoaded() {
    isRewardVideoReadyForPlay = true;
    isVideoAdLoading = false;
    rewardedVideoRequestFailedNum = 0;
}

void AdsController::OnRewardedVideoShown() {
    // Stays muted until CompleteRewardedVideo sets the volume back to 1.
    ko::AudioSystem::SetMasterVolume(0.0f);
}

void AdsController::OnRewardedVideoClosed() {
    hasRewardedVideoClosed = true;
    // If the reward came first, it has already completed the video. A video closed without a
    // reward completes it here, so the success event goes out in that case too.
    if (!hasRewardedVideoReceivedReward) CompleteRewardedVideo();
}

void AdsController::OnRewardedVideoReceivedReward() {
    hasRewardedVideoReceivedReward = true;
    if (!hasRewardedVideoClosed) CompleteRewardedVideo();
}

void AdsController::OnRewardedVideoFailed() {
    isRewardVideoReadyForPlay = false;
    isVideoAdLoading = false;
    rewardedVideoRequestFailedNum += 1;
    Invoke("RequestRewardedVideo", kRewardedVideoRetryDelay, [this] { RequestRewardedVideo(); });
}

// Whichever of closed / reward received comes first ends the video; the other finds its
// flag set and does nothing.
void AdsController::CompleteRewardedVideo() {
    ko::AudioSystem::SetMasterVolume(1.0f);
    EventCenter::Broadcast(EGameEvent::eGameEvent_RewardVideoSuccess);
    // Must be cleared before the request below, which returns at once while a video counts as
    // ready.
    isRewardVideoReadyForPlay = false;
    RequestRewardedVideo();
}
