/*
 * Builds the set of ad unit ids by starting from the build's constants and letting each
 * environment variable replace its own id.
 */
#include "services/ads/ads_settings.h"

#include <cstdlib>

#include "platform/device/ad_network.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace {

// The build's ad units (public identifiers of the placements, not secrets).
constexpr std::string_view kBuildBannerUnit = "a0da81c9ce202a3e65957425dfbf4a84";
constexpr std::string_view kBuildInterstitialUnit = "b1ca490e2f2ae38913e60679ec37365f";
constexpr std::string_view kBuildRewardedVideoUnit = "869326131adbf3665e32e76db1180a9c";

void Override(std::string& id, std::string_view variable) {
    // The copy into a string gives getenv the terminating null that a string_view does not
    // promise.
    const char* value = std::getenv(std::string(variable).c_str());
    // An unset or empty variable keeps the build's id without a warning.
    if (value == nullptr || *value == '\0') return;
    if (!ko::IsValidAdUnitId(value)) {
        ko::Debug::LogWarning(
            ko::Format("{0} is not an ad unit id (32 hexadecimal digits); the build's id stays", variable));
        return;
    }
    id = value;
}

}  // namespace

AdsSettings AdsSettings::Build() {
    // The order must follow the struct's members: all three are strings, so a swap would still
    // compile.
    return {std::string(kBuildBannerUnit), std::string(kBuildInterstitialUnit),
            std::string(kBuildRewardedVideoUnit)};
}

AdsSettings AdsSettings::FromEnvironment() {
    AdsSettings settings = Build();
    Override(settings.bannerUnitId, kBannerVariable);
    Override(settings.interstitialUnitId, kInterstitialVariable);
    Override(settings.rewardedVideoUnitId, kRewardedVideoVariable);
    return settings;
}
