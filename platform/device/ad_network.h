#pragma once
// The advertising network the game shows its ads through. On the desktop it is our own
// simulation: it initialises, loads banners, interstitials and rewarded videos with a
// configurable fill rate and latency, and reports what happens from a worker thread of its
// own, as a phone SDK does. Listeners are therefore called on that thread and must hand the
// work to the main thread (platform/device/dispatch_queue.h).
//
// A full-screen ad, once shown, stays on screen until its time is up or its close control is
// used; the engine's frame clock drives that time (platform/device/ad_playback.h), so a
// headless run sees it complete after its duration.
//
// Without a window (headless runs, tests) the network works in lockstep: loads and the
// initialisation take no time, and before each frame's main-thread queue is drained the main
// thread waits until the worker has reported everything it owes. Every report is then handled
// in the frame after the call that caused it, and a seeded headless run replays exactly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ko {

enum class AdFormat : uint8_t { Banner = 1, Interstitial = 2, RewardedVideo = 3 };

enum class AdEventKind : uint8_t {
    SdkInitialized = 0,
    BannerLoaded = 1,
    BannerClicked = 2,
    BannerFailed = 3,
    InterstitialLoaded = 10,
    InterstitialShown = 11,
    InterstitialClicked = 12,
    InterstitialDismissed = 13,
    InterstitialFailed = 14,
    RewardedVideoLoaded = 20,
    RewardedVideoShown = 21,
    RewardedVideoClicked = 22,
    RewardedVideoClosed = 23,
    RewardedVideoReceivedReward = 24,
    RewardedVideoFailedToPlay = 25,
    RewardedVideoFailed = 26,
    ImpressionTracked = 30,
};

struct AdEvent {
    AdEventKind kind = AdEventKind::SdkInitialized;
    std::string adUnitId;
    std::string error;        // the failures: why
    float bannerHeight = 0;   // BannerLoaded: in points
    std::string rewardLabel;  // RewardedVideoReceivedReward
    float rewardAmount = 0;
};

enum class BannerPosition : uint8_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
};

enum class BannerSize : uint8_t { Size320x50 = 1, Size300x250 = 2, Size728x90 = 3 };

struct RewardedVideoRequest {
    std::vector<std::string> mediationSettings;
    std::string keywords;
    std::string userDataKeywords;
    std::string customerId;
    double latitude = kNoLocation;
    double longitude = kNoLocation;
    static constexpr double kNoLocation = 99999;
};

struct AdNetworkConfig {
    float fillRate = 0.9f;               // share of loads that fill, 0..1
    float loadSeconds = 0.6f;            // real time from a request to its loaded / failed report
    float initSeconds = 0.3f;            // real time the initialisation takes
    float interstitialSeconds = 5.0f;    // on screen until it closes itself (frame time)
    float rewardedVideoSeconds = 15.0f;  // watched to the end after this long
    // The order of the two reports at the end of a watched rewarded video.
    bool rewardBeforeClose = true;
    uint32_t seed = 20211;  // the fill draws; the same requests give the same answers
};

// The full-screen ad on screen.
struct ShownAd {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    float elapsed = 0;
    float duration = 0;
    float remaining() const { return duration > elapsed ? duration - elapsed : 0.0f; }
};

// Ad unit ids are 32 hexadecimal digits.
bool IsValidAdUnitId(std::string_view id);

class AdNetwork {
public:
    using Listener = std::function<void(const AdEvent&)>;

    AdNetwork() = delete;

    // Off (--ads off): initialisation does nothing and the SDK reports itself not initialised,
    // so every request and show is refused. Switching off also drops what was loaded.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Applies to the requests and shows made from now on.
    static void Configure(const AdNetworkConfig& config);
    static AdNetworkConfig config();

    // Listeners are called on the network's worker thread, one report at a time, in the
    // order the reports happen. After Unsubscribe returns the listener is not called again.
    // A listener must not block on the main thread.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    // Starts the initialisation; SdkInitialized is reported when it has finished (again on
    // every later call). Does nothing while switched off.
    static void InitializeSdk(const std::string& anyAdUnitId);
    static bool IsSdkInitialized();

    // Loads the adapters of these ad units; requests for a unit whose adapters are not
    // loaded fail. Only while the SDK is initialised.
    static void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnitIds);
    static void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnitIds);
    static void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnitIds);

    // Requests. A request for a unit that is already loading is ignored; one for a unit that
    // is already loaded reports it loaded again. A loaded banner shows at once.
    static void RequestBanner(const std::string& adUnitId, BannerPosition position, BannerSize size,
                              const std::string& keywords = {}, const std::string& userDataKeywords = {});
    static void ShowBanner(const std::string& adUnitId, bool shown);
    static void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords = {},
                                      const std::string& userDataKeywords = {});
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitialAd(const std::string& adUnitId);
    static void RequestRewardedVideo(const std::string& adUnitId, const RewardedVideoRequest& request = {});
    static bool HasRewardedVideo(const std::string& adUnitId);
    static void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData = {});

    // What is on screen, for the presentation.
    struct VisibleBanner {
        std::string adUnitId;
        BannerPosition position = BannerPosition::BottomCenter;
        BannerSize size = BannerSize::Size320x50;
    };
    static std::optional<VisibleBanner> ShownBanner();
    static std::optional<ShownAd> Showing();
    // Moves the on-screen ad's clock on; at its duration it completes (a rewarded video with
    // its reward).
    static void AdvanceShowing(float seconds);
    // The close control: the ad ends now. A rewarded video closed before its end gets no
    // reward report, only its close report.
    static void CloseShowing();

    // Blocks until every report due so far has been delivered to the listeners (tests).
    static void WaitIdle();
    // Blocks until the worker waits for a report that is not due yet (tests that queue
    // requests under that wait).
    static void WaitUntilWorkerSleeps();
    // Back to a fresh process: switched on, default configuration, not initialised, nothing
    // loaded or on screen, no listeners, no reports pending (tests).
    static void Reset();
};

}  // namespace ko
