/*
 * Runs text lookup, self-translating labels and the language picker against small tables
 * registered as text resources. Each test starts with an emptied store and English as the chosen
 * language; a switch then stores the new choice, changes the table that lookups read and updates
 * the labels already on screen. The current table is static and outlives a test's engine, so the
 * fixture clears it both before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/event_center.h"
#include "core/localization/label_local.h"
#include "core/localization/language_setting.h"
#include "core/user_data_controller.h"
#include "platform/device/system_language.h"
#include "platform/engine/engine.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/language_ui_item.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.rethrowExceptions = true;
        ko::Prefs::Get().DeleteAll();
        // OnlyEn is left out of the German table to expose a fallback to English, and the German
        // text for Long is longer than the English one so that it needs a smaller font.
        ko::Resources::RegisterText(
            "Language/English",
            R"({"Hello": "Hello", "Long": "A rather long English sentence", "OnlyEn": "x"})");
        ko::Resources::RegisterText(
            "Language/German",
            R"({"Hello": "Hallo", "Long": "Ein ziemlich langer deutscher Satz mit mehr Wörtern"})");
        // Registered but unparsable, which is a different case from Korean, for which nothing is
        // registered.
        ko::Resources::RegisterText("Language/Russian", "{ this is not json");
        // The choice is stored and the old table emptied before InitLanguage, so nothing left by
        // an earlier test can answer a lookup.
        UserDataController::SetLocalLanguage(Localize::English);
        LanguageSetting::mLanguageDic.clear();
        LanguageSetting::InitLanguage();
    }
    void TearDown() override {
        LanguageSetting::mLanguageDic.clear();
        ko::Prefs::Get().DeleteAll();
    }

    // A label of a given width on a canvas.
    LabelLocal& MakeLabel(const std::string& key, float width, int fontSize, bool sort) {
        // The first label of a test creates the canvas and later ones share it. The pointer starts
        // null because gtest builds a new fixture object for each test.
        if (!canvas) canvas = &ko::GameObject::Create("Canvas").AddComponent<ko::Canvas>();
        auto& obj = ko::GameObject::Create("Label", &canvas->transform());
        auto& rt = obj.AddComponent<ko::RectTransform>();
        rt.sizeDelta = {width, 80};
        auto& text = obj.AddComponent<ko::Text>();
        text.fontSize = fontSize;
        text.text = "design text";
        auto& label = obj.AddComponent<LabelLocal>();
        // The key and the sort flag are set after the component has been added, so tests step a
        // frame before they read what the label shows.
        label.key = key;
        label.sortLabel = sort;
        return label;
    }

    ko::Engine engine;
    ko::Canvas* canvas = nullptr;
};

TEST_F(LocalizationTest, LookupsFallBackToTheKeyNeverToAnotherLanguage) {
    EXPECT_EQ(LanguageSetting::GetString("Hello"), "Hello");
    LanguageSetting::SetLanguageAndRefresh(Localize::German);
    EXPECT_EQ(LanguageSetting::GetString("Hello"), "Hallo");
    EXPECT_EQ(LanguageSetting::GetString("OnlyEn"), "OnlyEn");  // not the English text
    EXPECT_FALSE(LanguageSetting::HasString("OnlyEn"));
    // Naming a language reads that table without switching to it: German is still the stored
    // choice at the end.
    EXPECT_EQ(LanguageSetting::GetString("Hello", Localize::English), "Hello");
    // The lookup by name answers a missing key with an empty string, where GetString would give
    // the key back. A name that contains a path finds nothing, although Hello is in the English
    // table.
    EXPECT_EQ(LanguageSetting::GetStringWithLanguageAndKey("English", "Missing"), "");
    EXPECT_EQ(LanguageSetting::GetStringWithLanguageAndKey("../English", "Hello"), "");
    EXPECT_EQ(UserDataController::GetLocalLanguage(), Localize::German);  // persisted
}

TEST_F(LocalizationTest, BrokenOrMissingTableShowsKeysAndIsRetried) {
    LanguageSetting::SetLanguageAndRefresh(Localize::Russian);  // not JSON
    EXPECT_EQ(LanguageSetting::GetString("Hello"), "Hello");
    // No language switch follows, so the lookup itself has to load the table again when it finds
    // it empty.
    ko::Resources::RegisterText("Language/Russian", R"({"Hello": "Привет"})");
    EXPECT_EQ(LanguageSetting::GetString("Hello"), "Привет");  // the empty table was retried
    LanguageSetting::SetLanguageAndRefresh(Localize::Korean);  // no table at all
    EXPECT_EQ(LanguageSetting::GetString("Hello"), "Hello");
}

TEST_F(LocalizationTest, LabelsTranslateAndShrinkFromTheDesignSizeAtEveryChange) {
    LabelLocal& fits = MakeLabel("Hello", 900, 40, true);
    LabelLocal& shrinks = MakeLabel("Long", 300, 40, true);
    // Eleven characters at size 40 do not fit a width of 60, so this label shows that fitting
    // happens even where there is no key to translate.
    LabelLocal& keyless = MakeLabel("", 60, 40, true);
    engine.StepFrames(1);
    EXPECT_EQ(fits.label->text, "Hello");
    EXPECT_EQ(fits.label->fontSize, 40);
    EXPECT_EQ(shrinks.label->text, "A rather long English sentence");
    // Kept for two later checks: German must come out smaller than this, and the return to English
    // must give exactly this size again.
    int englishSize = shrinks.label->fontSize;
    EXPECT_LT(englishSize, 40);
    EXPECT_FALSE(shrinks.IsGreaterThan());
    EXPECT_EQ(keyless.label->text, "design text");  // kept, but still fitted
    EXPECT_LT(keyless.label->fontSize, 40);

    LanguageSetting::SetLanguageAndRefresh(Localize::German);
    EXPECT_EQ(fits.label->text, "Hallo");
    EXPECT_EQ(shrinks.label->text, "Ein ziemlich langer deutscher Satz mit mehr Wörtern");
    EXPECT_LT(shrinks.label->fontSize, englishSize);  // longer text: smaller
    // Fitting that started from the current size could only shrink, and would leave the label at
    // the German size here.
    LanguageSetting::SetLanguageAndRefresh(Localize::English);
    EXPECT_EQ(shrinks.label->fontSize, englishSize);  // re-fitted from the design size
}

TEST_F(LocalizationTest, TextThatCannotFitStopsAtSizeOneAndDestroyedLabelsUnregister) {
    // Half a unit is too narrow for this sentence at any whole font size, so the shrinking has to
    // end at its floor and not at a fit.
    LabelLocal& label = MakeLabel("Long", 0.5f, 12, true);
    engine.StepFrames(1);
    EXPECT_EQ(label.label->fontSize, 1);
    // The list is static, so the test compares it with its earlier length instead of a fixed
    // count. No frame is stepped after Destroy: the label must leave the list at once.
    size_t before = LanguageSetting::mLabelLocalList.size();
    ko::GameObject::Destroy(label.gameObject());
    EXPECT_EQ(LanguageSetting::mLabelLocalList.size(), before - 1);
}

TEST_F(LocalizationTest, PickerSwitchesOnceAndMarksTheChosenButton) {
    int broadcasts = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&broadcasts};
    EventCenter::AddListener(EGameEvent::eGameEvent_ChangeLanguage, &counter, &Counter::On);
    // Builds a picker entry by hand. The button, the language and the mark are in place before
    // OnInitChooseInfo, which sets the mark from the current language.
    auto makeItem = [&](Localize lang) -> LanguageUIItem& {
        auto& obj = ko::GameObject::Create("Lang");
        obj.AddComponent<ko::Button>();
        auto& mark = ko::GameObject::Create("Mark", &obj.transform());
        auto& item = obj.AddComponent<LanguageUIItem>();
        item.localizeIndex = lang;
        item.chooseObj = &mark;
        item.OnInitChooseInfo();
        return item;
    };
    LanguageUIItem& english = makeItem(Localize::English);
    LanguageUIItem& german = makeItem(Localize::German);
    EXPECT_TRUE(english.chooseObj->activeSelf());
    EXPECT_FALSE(german.chooseObj->activeSelf());

    // This entry exists only in the live table. A reload would drop it, and GetString would then
    // return the key "Marker".
    LanguageSetting::mLanguageDic["Marker"] = "still the same table";
    english.ChooseLanguage();  // already chosen: no reload, no broadcast
    EXPECT_EQ(broadcasts, 0);
    EXPECT_EQ(LanguageSetting::GetString("Marker"), "still the same table");

    // Goes through the button and not ChooseLanguage, so the click's wiring is covered too. The
    // English mark must clear although nothing calls that item directly.
    german.chooseBtn->Click();
    EXPECT_EQ(broadcasts, 1);
    EXPECT_EQ(LanguageSetting::GetString("Hello"), "Hallo");
    EXPECT_FALSE(english.chooseObj->activeSelf());
    EXPECT_TRUE(german.chooseObj->activeSelf());
    // The counter is a local that the bus refers to by address, so it must be removed before the
    // test returns. The checks above are EXPECTs, which do not return early.
    EventCenter::RemoveListener(EGameEvent::eGameEvent_ChangeLanguage, &counter, &Counter::On);
}

}  // namespace
