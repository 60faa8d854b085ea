#pragma once
// The three ad units the game shows its ads through. They are settings of the build, not
// part of the game's code: the values below are the build's, and each can be replaced at
// launch through the environment (for a test account or another store build):
//
//   KNOCKOUT_AD_UNIT_BANNER, KNOCKOUT_AD_UNIT_INTERSTITIAL, KNOCKOUT_AD_UNIT_REWARDED_VIDEO
//
// A value that is not 32 hexadecimal digits is refused with a warning line and the build's
// id stays. Code that builds the app's first scene may also hand its own AdsSettings to the
// AdsController it creates.
#include <string>
#include <string_view>

struct AdsSettings {
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedVideoUnitId;

    static constexpr std::string_view kBannerVariable = "KNOCKOUT_AD_UNIT_BANNER";
    static constexpr std::string_view kInterstitialVariable = "KNOCKOUT_AD_UNIT_INTERSTITIAL";
    static constexpr std::string_view kRewardedVideoVariable = "KNOCKOUT_AD_UNIT_REWARDED_VIDEO";

    // The build's ids.
    static AdsSettings Build();
    // The build's ids with the environment's replacements.
    static AdsSettings FromEnvironment();
};
