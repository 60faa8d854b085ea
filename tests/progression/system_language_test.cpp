// Locale codes as devices report them, read as the language names the game matches.
#include "platform/device/system_language.h"

#include <gtest/gtest.h>

#include "core/localize.h"
#include "tests/store/test_support.h"

namespace {

// Checks three ways a language gets its name: locale codes reduced to lowercase English names, an
// explicit override placed ahead of the environment, and Localize values turned into table names
// and back. The first and last need no setup. The override is state that outlives a single call,
// so that test fixes the environment first and clears the override before its final check.
TEST(SystemLanguage, LocaleCodesReadAsEnglishNames) {
    const struct {
        const char* locale;
        const char* name;
    } cases[] = {
        {"zh_TW.UTF-8", "chinesetraditional"},
        {"zh_HK", "chinesetraditional"},
        {"zh-Hant", "chinesetraditional"},
        {"zh_Hant_CN", "chinesetraditional"},  // the script says more than the region
        {"zh-Hans-TW", "chinese"},
        {"zh_CN.GB2312", "chinese"},
        {"zh", "chinese"},
        {"pt-BR", "portuguese"},
        {"de_DE@euro", "german"},
        {"ES_es", "spanish"},
        {"en_US.UTF-8", "english"},
        {"C", "english"},
        {"POSIX", "english"},
        {"nl_NL", "dutch"},
        {"tlh", "unknown"},
        {"", "unknown"},
    };
    for (const auto& c : cases) EXPECT_EQ(ko::LanguageNameOfLocale(c.locale), c.name) << c.locale;
}

TEST(SystemLanguage, AnOverrideWinsUntilCleared) {
    ko::test::ScopedEnv language("LANGUAGE", nullptr);
    ko::test::ScopedEnv all("LC_ALL", nullptr);
    ko::test::ScopedEnv messages("LC_MESSAGES", nullptr);
    // LANG is the one variable given a locale here, so "russian" below can come only from it.
    ko::test::ScopedEnv lang("LANG", "ru_RU.UTF-8");
    ko::SetSystemLanguageOverride("korean");
    EXPECT_EQ(ko::SystemLanguageName(), "korean");
    ko::SetSystemLanguageOverride(std::nullopt);
    EXPECT_EQ(ko::SystemLanguageName(), "russian");
}

TEST(Localize, MemberNamesNameTheLanguageTables) {
    for (int value = 0; value <= 10; ++value) {
        auto language = static_cast<Localize>(value);
        // The name must lead back to the same value, so two members sharing a name would fail here
        // just as a missing name would.
        EXPECT_EQ(LocalizeFromName(LocalizeName(language)), language) << value;
    }
    EXPECT_EQ(LocalizeName(Localize::Spain), "Spain");
    EXPECT_EQ(LocalizeName(Localize::Traditional), "Traditional");
    // 11 is the first value past the range walked above; it yields an empty name.
    EXPECT_EQ(LocalizeName(static_cast<Localize>(11)), "");
    EXPECT_EQ(LocalizeFromName("spain"), std::nullopt);  // names are exact
    EXPECT_EQ(LocalizeFromName("Spanish"), std::nullopt);
}

}  // namespace
