/*
 * Drives the settings panel through taps and checks each change in three places: the stored value,
 * the live object and the text on screen. The vibration test leaves the switch off so that a
 * second home load can show that the state was kept. The language test goes through the picker,
 * then closes both panels to read the home's own labels.
 */
#include "platform/ui/ui_testing.h"
#include "services/haptics/vibrate_controller.h"
#include "shell_fixture.h"

namespace {

using SettingsTest = ShellTest;

// Returns a marker instead of failing on a missing object or text, so a failed comparison prints
// which of the two was missing.
std::string ShownText(const char* objectPath) {
    ko::GameObject* obj = ko::GameObject::Find(objectPath);
    if (!obj) return "<hidden>";
    auto* text = obj->GetComponent<ko::Text>();
    return text ? text->displayedText() : "<no text>";
}

TEST_F(SettingsTest, TheVibrationSwitchFlipsTheStoredFlagAndTheHaptics) {
    auto& haptics = ko::GameObject::Create("VibrateController").AddComponent<VibrateController>();
    LoadHome();
    Press(home_driver::kSettings);
    ASSERT_TRUE(Shown("SettingsPanel"));

    // A fresh store starts with vibration on, so the first tap gives false. Three taps, an odd
    // number, leave it off for the next visit.
    for (bool expected : {false, true, false}) {
        SCOPED_TRACE(expected);
        Press(home_driver::kVibrate);
        EXPECT_EQ(UserDataController::GetVibrate(), expected);
        EXPECT_EQ(haptics.virateEnabled, expected);
        EXPECT_EQ(Shown("Closed"), !expected) << "the switch greys out while off";
        EXPECT_EQ(ShownText("State"),
                  LanguageSetting::GetString(expected ? "Home_Vibration_On" : "Home_Vibration_Off"));
    }

    // The next visit shows the stored state.
    LoadHome(shell_content::kHomeSceneFromMatch);
    Press(home_driver::kSettings);
    EXPECT_TRUE(Shown("Closed"));
    EXPECT_EQ(ShownText("State"), LanguageSetting::GetString("Home_Vibration_Off"));

    Press(home_driver::kCloseSettings);
    EXPECT_FALSE(Shown("SettingsPanel"));
}

TEST_F(SettingsTest, ThePickerSwitchesTheHomesLabelsToTheChosenLanguage) {
    UserDataController::SetLocalLanguage(Localize::English);
    LoadHome();
    Press(home_driver::kSettings);
    Press(home_driver::kLanguage);
    ASSERT_TRUE(Shown("LanguagePanel"));

    // Every language is offered under its own name.
    for (auto [language, name] :
         {std::pair{Localize::Japanese, "日本語"}, std::pair{Localize::German, "Deutsch"},
          std::pair{Localize::Traditional, "繁體中文"}}) {
        // Looking the button up by object name and by label must give the same one, which proves
        // the name stands on the right button.
        ko::Button* button = home_driver::FindButton(home_driver::LanguageButton(language));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(ko::ui::FindButtonByLabel(name), button);
    }
    for (int value = 0; value <= 10; ++value)
        EXPECT_NE(home_driver::FindButton(home_driver::LanguageButton(static_cast<Localize>(value))), nullptr)
            << value;

    Press(home_driver::LanguageButton(Localize::German));
    EXPECT_EQ(UserDataController::GetLocalLanguage(), Localize::German);
    auto german = [](const char* key) { return LanguageSetting::GetString(key, Localize::German); };
    // If both languages had the same text, the label checks below would pass without any switch.
    EXPECT_NE(german("Home_Start"), LanguageSetting::GetString("Home_Start", Localize::English));

    Press(home_driver::kCloseLanguage);
    Press(home_driver::kCloseSettings);
    EXPECT_NE(ko::ui::FindButtonByLabel(german("Home_Start")), nullptr);
    EXPECT_EQ(ShownText("Title"), german("Home_Title"));
    EXPECT_NE(ko::ui::FindTextContaining(german("Home_SeasonDesc")), nullptr);
    EXPECT_NE(ko::ui::FindTextContaining(ko::Format(german("Common_Season"), 1)), nullptr)
        << "the season page writes its texts again";
    // No button may keep the old language's label.
    EXPECT_EQ(ko::ui::FindButtonByLabel(LanguageSetting::GetString("Home_Start", Localize::English)),
              nullptr);
}

}  // namespace
