#pragma once
// The app-wide controller: made once in the boot scene, it applies the global settings (frame
// rate, the debug log switch), asks for the tracking permission where the platform wants it,
// starts the analytics log and records the app's start and every match in it. It survives
// every scene load; a second one removes itself.
#include "platform/engine/engine.h"

class GeneralController : public ko::Component {
public:
    static inline GeneralController* instance = nullptr;

    static constexpr int kTargetFrameRate = 60;
    // The platform's "authorized" status, at which the request is made.
    static constexpr int kTrackingStatusToRequest = 3;

    // The user data's flag, read on creation.
    bool isRatingRequested = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Advertising goes through AdsController; these stay for callers that expect them here.
    void ShowBannerAd() {}
    void HideBannerAd() {}
    void DestroyBannerAd() {}
    void ShowInterstitialAd() {}
    void ShowRewardedVideoAd() {}
    void ScheduleLocalNotification() {}

private:
    void OnMatchStart();
    void OnMatchResult(bool isWin);

    bool listening_ = false;
    bool matchOpen_ = false;  // a match started and has no result yet
};
