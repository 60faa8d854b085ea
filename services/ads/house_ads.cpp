#include "services/ads/house_ads.h"

#include <string>

#include "core/localization/language_setting.h"

namespace {

// A table without the key returns the key itself; the overlay's own words stand then.
void Take(std::string& field, const char* key) {
    std::string text = LanguageSetting::GetString(key);
    if (!text.empty() && text != key) field = std::move(text);
}

}  // namespace

ko::AdWording HouseAdWording() {
    ko::AdWording wording;
    Take(wording.badge, "Ad_Badge");
    Take(wording.headline, "Ad_House_Headline");
    Take(wording.body, "Ad_House_Body");
    Take(wording.interstitialLine, "Ad_House_Interstitial");
    Take(wording.rewardedLine, "Ad_House_Rewarded");
    Take(wording.closesIn, "Ad_ClosesIn");
    Take(wording.rewardIn, "Ad_RewardIn");
    Take(wording.close, "Ad_Close");
    Take(wording.banner, "Ad_House_Banner");
    return wording;
}
