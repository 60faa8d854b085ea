// The interface language: chosen once from the device's language, then the stored choice.
#include <gtest/gtest.h>

#include "core/user_data_controller.h"
#include "tests/progression/user_data_fixture.h"
#include "tests/store/test_support.h"

namespace {

using LocalLanguage = FreshInstall;

TEST_F(LocalLanguage, FirstLaunchFollowsTheDeviceLanguage) {
    const struct {
        const char* device;
        Localize expected;
    } cases[] = {
        {"chinesetraditional", Localize::Traditional},
        {"chinese", Localize::Chinese},
        {"english", Localize::English},
        {"japanese", Localize::Japanese},
        {"spanish", Localize::Spain},
        {"portuguese", Localize::Portugal},
        {"korean", Localize::Korean},
        {"french", Localize::French},
        {"german", Localize::German},
        {"russian", Localize::Russian},
        {"italian", Localize::Italian},
        {"dutch", Localize::English},
        {"unknown", Localize::English},
        {"", Localize::English},
    };
    for (const auto& c : cases) {
        // The previous case has stored its choice, and a stored choice beats the device's
        // language. Each case must begin as a first launch again.
        ko::Prefs::Close();
        ko::SetSystemLanguageOverride(c.device);
        EXPECT_EQ(UserDataController::GetLocalLanguage(), c.expected) << c.device;
        // Reading with -1 as the default makes a missing key fail. A default of 0 would look like
        // a stored Chinese.
        EXPECT_EQ(store().GetInt("MG_LocalLanguage", -1), static_cast<int>(c.expected)) << c.device;
    }
}

TEST_F(LocalLanguage, TheStoredChoiceWinsAfterwards) {
    ko::SetSystemLanguageOverride("german");
    EXPECT_EQ(UserDataController::GetLocalLanguage(), Localize::German);
    ko::SetSystemLanguageOverride("french");
    // The device now says French, but the first call has already stored German.
    EXPECT_EQ(UserDataController::GetLocalLanguage(), Localize::German);

    UserDataController::SetLocalLanguage(Localize::Chinese);  // 0 is a choice, not "unset"
    // The device is still set to French, so taking the stored 0 for a missing value would give
    // French here.
    EXPECT_EQ(UserDataController::GetLocalLanguage(), Localize::Chinese);
}

TEST_F(LocalLanguage, AStoredNumberThatNamesNoLanguageIsChosenAgain) {
    ko::SetSystemLanguageOverride("italian");
    // The numbers lie both above and below the valid ones, so checking only one end of the range
    // would not pass.
    for (int damaged : {11, 42, -2}) {
        store().SetInt("MG_LocalLanguage", damaged);
        EXPECT_EQ(UserDataController::GetLocalLanguage(), Localize::Italian) << damaged;
        // The bad number must be replaced in the store as well, not just corrected in the returned
        // value.
        EXPECT_EQ(store().GetInt("MG_LocalLanguage"), static_cast<int>(Localize::Italian));
    }
}

TEST_F(LocalLanguage, TheRealDeviceQueryReadsTheLocale) {
    // These three variables outrank LANG when a locale is looked up. Left as they are on the
    // machine running the test, they could decide the result in place of the cases below.
    ko::test::ScopedEnv language("LANGUAGE", nullptr);
    ko::test::ScopedEnv all("LC_ALL", nullptr);
    ko::test::ScopedEnv messages("LC_MESSAGES", nullptr);
    const struct {
        const char* lang;
        Localize expected;
    } cases[] = {
        {"zh_TW.UTF-8", Localize::Traditional},
        {"zh_CN.UTF-8", Localize::Chinese},
        {"de_DE.UTF-8", Localize::German},
        {"nl_NL.UTF-8", Localize::English},
    };
    for (const auto& c : cases) {
        // The variable lives inside the loop, so each setting of LANG ends with its own case.
        ko::test::ScopedEnv lang("LANG", c.lang);
        ko::Prefs::Close();
        EXPECT_EQ(UserDataController::GetLocalLanguage(), c.expected) << c.lang;
    }
}

}  // namespace
