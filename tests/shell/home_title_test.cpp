// The home's title and mode tiles in every language: the title fits the room left of the gear,
// and all the tiles' names share one type size that fits each of them.
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell_fixture.h"

namespace {

using HomeTextsTest = ShellTest;

ko::Rect ScreenRectOf(const char* name) {
    ko::GameObject* obj = ko::GameObject::Find(name);
    EXPECT_NE(obj, nullptr) << name;
    return obj ? obj->GetComponent<ko::RectTransform>()->screenRect() : ko::Rect{};
}

TEST_F(HomeTextsTest, TheTitleAndTheTileNamesFitInEveryLanguage) {
    LoadHome();
    for (int i = 0; i < 11; ++i) {
        auto language = static_cast<Localize>(i);
        SCOPED_TRACE(LocalizeName(language));
        LanguageSetting::SetLanguageAndRefresh(language);
        engine->StepFrames(2);

        ko::Text* title = ko::GameObject::Find("Title")->GetComponent<ko::Text>();
        ko::Rect room = ScreenRectOf("Title");
        ko::Rect gear = ScreenRectOf(home_driver::kSettings);
        EXPECT_LE(room.x + room.width, gear.x) << "the title's room ends before the gear";
        float scale = room.width / title->GetComponent<ko::RectTransform>()->size().x;
        EXPECT_LE(title->GetPreferredWidth() * scale, room.width) << title->text;
        EXPECT_NEAR(room.x + room.width / 2, (0 + gear.x) / 2, 40) << "centred in the room left of the gear";

        // Every single mode's tile name, on whichever page: one size, and it fits.
        std::vector<ko::Text*> names;
        for (ko::Text* text : ko::GameObject::FindObjectsOfType<ko::Text>(true))
            if (text->gameObject().name == "Name" && text->transform().parent() &&
                text->transform().parent()->gameObject().name.rfind("ModeButton", 0) == 0)
                names.push_back(text);
        ASSERT_FALSE(names.empty());
        for (ko::Text* name : names) {
            EXPECT_EQ(name->fontSize, names.front()->fontSize) << name->text;
            // A long name may take two lines; it stays inside its band either way.
            ko::Vector2 room = name->GetComponent<ko::RectTransform>()->size();
            if (name->wrap) {
                EXPECT_LE(name->GetPreferredHeight(), room.y) << name->text;
            } else {
                EXPECT_LE(name->GetPreferredWidth(), room.x) << name->text;
            }
            EXPECT_GE(name->fontSize, 26) << "a name a player can read: " << name->text;
        }
    }
}

}  // namespace
