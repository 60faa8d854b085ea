#include "services/ads/house_ads.h"

#include <gtest/gtest.h>

#include "core/localization/language_setting.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"

namespace {

// The desktop network's ads speak the player's language; a table that lacks a key leaves
// the overlay's own words, never the bare key.
TEST(HouseAds, SpeakThePlayersLanguageAndKeepTheirOwnWordsWhereATableIsSilent) {
    ko::Engine engine;
    ko::Resources::RegisterText(
        "Language/Korean",
        R"({"Ad_Close": "닫기", "Ad_RewardIn": "{0}초 후 보상", "Ad_House_Banner": "시즌"})");
    LanguageSetting::SetLanguageAndRefresh(Localize::Korean);
    ko::AdWording korean = HouseAdWording();
    EXPECT_EQ(korean.close, "닫기");
    EXPECT_EQ(korean.rewardIn, "{0}초 후 보상");
    EXPECT_EQ(korean.banner, "시즌");
    EXPECT_EQ(korean.closesIn, ko::AdWording{}.closesIn) << "a missing key keeps the overlay's words";
    EXPECT_EQ(korean.badge, "Ad");
}

}  // namespace
