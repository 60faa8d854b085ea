// Escape, as a player uses it: it asks before leaving a match and closes what is open at home.
#include "content/shell/back_key.h"
#include "platform/ui/ui_testing.h"
#include "progression/season_mode_director.h"
#include "shell_fixture.h"
#include "tests/hud/hud_fixture.h"

namespace {

// One full key press: down for a frame, then up for a frame. Without the release a second call
// would find the key still held and would not count as a new press. The engine is a parameter
// because one fixture holds it by pointer and the other by value.
void PressEscape(ko::Engine& engine) {
    auto& input = engine.GetSystem<ko::InputSystem>();
    input.InjectKey(ko::Key::Escape, true);
    engine.StepFrames(1);
    input.InjectKey(ko::Key::Escape, false);
    engine.StepFrames(1);
}

class BackKeyHomeTest : public ShellTest {};

TEST_F(BackKeyHomeTest, EscapeClosesThePanelOnTopAndNothingElse) {
    ko::GameObject::Create("BackKeyRouter").AddComponent<shell_content::BackKeyRouter>();
    MainUIController& home = LoadHome();
    // The language panel is opened from the settings, so it lies on top and has to be the first to
    // close.
    Press(home_driver::kSettings);
    Press(home_driver::kLanguage);
    ASSERT_TRUE(home.langugeNode->activeSelf());

    PressEscape(*engine);
    EXPECT_FALSE(home.langugeNode->activeSelf());
    EXPECT_TRUE(home.settingNode->activeSelf()) << "one press closes one panel";
    PressEscape(*engine);
    EXPECT_FALSE(home.settingNode->activeSelf());
    PressEscape(*engine);  // nothing open: the home stays as it is
    EXPECT_EQ(MainUIController::Instance, &home);
    // Closing panels, and the third press with nothing open, must not load any scene.
    EXPECT_TRUE(loads.empty());
}

TEST_F(BackKeyHomeTest, TheSeasonShowcaseGoesHomeByItsButtonOrByEscape) {
    ko::GameObject::Create("BackKeyRouter").AddComponent<shell_content::BackKeyRouter>();
    // The button first, then the key. The second round also shows that a season can be started
    // again after the first was left.
    for (bool byKey : {false, true}) {
        MainUIController& home = LoadHome();
        Press(home_driver::kStart);  // the season page: its showcase opens over the home
        engine->StepFrames(2);
        ASSERT_NE(SeasonModeDirector::Instance, nullptr);
        ASSERT_TRUE(SeasonModeDirector::Instance->ShowcaseShown());
        if (byKey) {
            PressEscape(*engine);
        } else {
            ko::Button* button = ko::ui::FindButtonByLabel(LanguageSetting::GetString("Result_Home"));
            ASSERT_NE(button, nullptr);
            // A tap at the button's place on the screen goes through the UI's input, so it also
            // fails if something covers the button.
            ko::ui::QueueTap(ko::ui::ScreenCenter(*button));
            engine->StepFrames(2);
        }
        // Both ways must end the season itself, not merely hide its showcase.
        EXPECT_EQ(SeasonModeDirector::Instance, nullptr) << (byKey ? "Escape" : "the home button");
        EXPECT_FALSE(home.matchingNode->activeSelf()) << "the home is as it was, ready to start again";
        EXPECT_EQ(MainUIController::Instance, &home);
    }
}

class BackKeyMatchTest : public hud_test::HudTest {};

TEST_F(BackKeyMatchTest, EscapeAsksBeforeLeavingAndASecondPressPlaysOn) {
    ko::GameObject::Create("BackKeyRouter").AddComponent<shell_content::BackKeyRouter>();
    bool wentHome = false;
    // Leaving the match would load this scene, so the flag tells whether a key press led home.
    ko::SceneManager::Register("Main", [&wentHome] { wentHome = true; });
    Scene(GameMode::CrossRoad);
    StartMatch();

    PressEscape(engine);
    EXPECT_TRUE(Shown(hud->confirmNode)) << "the leave prompt";
    // The second press takes the prompt back; it does not count as a yes, so wentHome stays false.
    PressEscape(engine);
    EXPECT_FALSE(Shown(hud->confirmNode));
    EXPECT_FALSE(wentHome);

    // On the result screen the key does not open the prompt over it.
    hud->ShowResultUI(false);
    // Gives the result screen a second's worth of frames at 60 a second to come up before the key
    // is tried.
    engine.StepFrames(60);
    PressEscape(engine);
    EXPECT_FALSE(Shown(hud->confirmNode));
    EXPECT_FALSE(wentHome);
}

}  // namespace
