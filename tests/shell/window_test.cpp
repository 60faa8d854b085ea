// The home in a real window: this test runs itself again under a virtual X server
// (xvfb-run, Mesa's software rasteriser) and looks at the captured pictures. Set
// KNOCKOUT_SHELL_SHOTS to a folder to keep them.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/localization/language_setting.h"
#include "core/user_data_controller.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_testing.h"
#include "progression/season_mode_director.h"
#include "shell_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace {

// Handed to RanUnderVirtualDisplay at the top of each window test. When that call returns true the
// body returns at once, so the window steps run only in the process where it returns false.
constexpr const char* kChildFlag = "KNOCKOUT_SHELL_WINDOW_CHILD";

// Channels are whole numbers from 0 to 255, signed, so tests can subtract them and compare the
// difference. The luma weighs red, green and blue 3:6:1 and cuts the fraction: {100, 200, 50}
// gives 1550 / 10 = 155.
struct Rgb {
    int r, g, b;
    int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

// Puts the fixture's engine into a window and reads pixels from its pictures. Points are canvas
// units with y growing upwards: the sky is sampled at y 1890 and the start button at y 250.
class HomeWindowTest : public ShellTest {
protected:
    // Canvas units are twice the pixels of the 540 x 960 window.
    static constexpr float kPixelsPerUnit = 0.5f;

    // Another size breaks the fixed kPixelsPerUnit, so At and the checks built on that scale hold
    // only for the default window. The landscape test does its own conversion.
    bool Open(int width = 540, int height = 960) { return shots.Open(*engine, "home test", width, height); }
    ko::TexturePtr Shot(const std::string& name) { return shots.Shot(*engine, name, 3); }
    // Turns a canvas point into a pixel before reading: {300, 250} reads pixel (150, 125). Adding
    // 0.5 before the cast rounds each channel to the nearest whole number instead of cutting it.
    static Rgb At(const ko::Texture& t, ko::Vector2 canvas) {
        ko::Color c = t.GetPixel(static_cast<int>(canvas.x * kPixelsPerUnit),
                                 static_cast<int>(canvas.y * kPixelsPerUnit));
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }

    // Glyphs show where `label` is in `shot`.
    static void ExpectGlyphs(const ko::TexturePtr& shot, const ko::Text* label, const std::string& name) {
        // A failed ASSERT leaves only this helper, not the test that called it. A test that goes
        // on to use the same pointer has to check it again itself.
        ASSERT_NE(shot, nullptr) << name;
        ASSERT_NE(label, nullptr) << name << ": no label";
        EXPECT_GT(test_support::DetailShare(*shot, test_support::RegionOf(label->gameObject(), *shot)), 0.02f)
            << name << ": glyphs where \"" << label->text << "\" is";
    }
    // `widget` is on screen in `with`: hidden, most of its rectangle reads differently. Its
    // label, if it has one, shows glyphs.
    void ExpectShown(const ko::TexturePtr& with, ko::GameObject* widget, const ko::Text* label,
                     const std::string& name) {
        // `with` must be taken while the widget is showing, because this helper then hides it,
        // takes a second picture and compares the two. The widget is active again on return, so
        // the test can go on pressing buttons.
        ASSERT_NE(with, nullptr) << name;
        ASSERT_NE(widget, nullptr) << name;
        if (label) ExpectGlyphs(with, label, name);
        test_support::Region box = test_support::RegionOf(*widget, *with);
        // A region of a few pixels would make the changed share meaningless, so the widget must
        // cover more than 400 first.
        ASSERT_GT(box.area(), 400) << name;
        widget->SetActive(false);
        ko::TexturePtr without = Shot(name + "_without");
        widget->SetActive(true);
        engine->StepSeconds(0.5f);  // whatever it plays when shown settles before the next tap
        ASSERT_NE(without, nullptr) << name;
        EXPECT_GT(test_support::ChangedShare(*with, *without, box), 0.5f)
            << name << ": hiding it changes the picture";
    }
    // Gives null both when no such button is found and when the button has no Text below it;
    // ExpectGlyphs reports that as a missing label.
    static const ko::Text* LabelOf(const std::string& buttonName) {
        ko::Button* button = home_driver::FindButton(buttonName);
        return button ? button->gameObject().GetComponentInChildren<ko::Text>() : nullptr;
    }

    // Being a member of the derived class, this is destroyed before the ShellTest destructor
    // resets the engine it took pictures of.
    test_support::WindowShots shots{"KNOCKOUT_SHELL_SHOTS", "ko_shell"};
};

// One long walk through the home, where each step starts from the page, language and dialogs the
// step before it left. Moving or dropping a press changes what the later pictures show.
TEST_F(HomeWindowTest, TheHomeShowsItsCastAboveTheCardsAndABigStartButton) {
    if (test_support::RanUnderVirtualDisplay(kChildFlag)) return;
    ASSERT_TRUE(Open());
    ko::SceneManager::LoadScene(shell_content::kBootScene);
    ASSERT_NE(Shot("boot"), nullptr);
    // No button is pressed here: the boot scene has to move on to the home by itself within this
    // time, which the scene name then confirms.
    engine->StepSeconds(2.5f);
    ASSERT_EQ(ko::SceneManager::ActiveSceneName(), shell_content::kHomeScene);

    ko::TexturePtr season = Shot("home_season");
    ASSERT_NE(season, nullptr);
    Rgb sky = At(*season, {30, 1890});
    EXPECT_GT(sky.b, sky.r + 30) << "a blue sky at the top";
    Rgb start = At(*season, {300, 250});
    EXPECT_GT(start.g, start.r + 60) << "the start button is green";
    EXPECT_GT(start.g, start.b + 40);
    // The point lies halfway between canvas heights 900 and 1150, at 1025, which is pixel row 512.
    Rgb card = At(*season, {540, 0.5f * (900 + 1150)});
    EXPECT_LT(card.luma(), 110) << "the page card is a dark panel";

    // The contestant in the middle stands between the title and the cards, in its colour.
    ko::Camera* camera = ko::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The projected points are in window pixels, so they are divided by kPixelsPerUnit to compare
    // with canvas heights. The feet must be above canvas 1270, which is pixel 635.
    ko::Vector3 feet = camera->WorldToScreenPoint({0, 0.3f, 0});
    ko::Vector3 head = camera->WorldToScreenPoint({0, 1.95f, 0});
    EXPECT_GT(feet.y / kPixelsPerUnit, 1270) << "above the card";
    EXPECT_LT(head.y / kPixelsPerUnit, 1690) << "below the title";
    ko::Vector3 body = camera->WorldToScreenPoint({0, 1.0f, 0});
    Rgb figure = At(*season, {body.x / kPixelsPerUnit, body.y / kPixelsPerUnit});
    EXPECT_GT(figure.r - figure.b, 60) << "the warm-coloured figure, not the sky or the floor";

    MainUIController& home = *MainUIController::Instance;
    // The name is looked up in the language set at the moment of the call, so the same lambda
    // finds the English name now and the Japanese one later. It gives null when that text is not
    // on screen.
    auto modeName = [](int mode) {
        return ko::ui::FindTextContaining(LanguageSetting::GetString(ko::Format("ModeName_{0}", mode)));
    };
    Press(home_driver::kPageRight);
    ko::TexturePtr modes = Shot("home_modes");
    ExpectShown(modes, home.modeNodes[1].get(), modeName(1), "home_modes");
    // The pages form a ring. The first step left returns to the season page and the second goes
    // round its end to the last page of modes.
    Press(home_driver::kPageLeft);
    Press(home_driver::kPageLeft);
    ExpectShown(Shot("home_modes_last"), home.modeNodes[3].get(), modeName(9), "home_modes_last");
    Press(home_driver::kSettings);
    ExpectShown(Shot("settings"), home.settingNode.get(),
                ko::ui::FindTextContaining(LanguageSetting::GetString("Home_Settings")), "settings");
    Press(home_driver::kVibrate);
    engine->StepSeconds(0.3f);  // the knob slides over
    ExpectShown(Shot("settings_vibration_off"), home.vibrateClosedImg.get(),
                ko::ui::FindTextContaining(LanguageSetting::GetString("Home_Vibration_Off")),
                "settings_vibration_off");
    // Switches vibration back on, so that the later rounds in other languages again reach the
    // "off" state with a single press.
    Press(home_driver::kVibrate);
    Press(home_driver::kLanguage);
    ExpectShown(Shot("languages"), home.langugeNode.get(),
                LabelOf(home_driver::LanguageButton(Localize::German)), "languages");
    Press(home_driver::LanguageButton(Localize::German));
    // Both dialogs must be closed before the picture, or they would lie over the start button that
    // is compared next.
    Press(home_driver::kCloseLanguage);
    Press(home_driver::kCloseSettings);
    ko::TexturePtr german = Shot("home_german");
    // Looked up after the language change, so that the region and the glyphs checked are those of
    // the German label.
    const ko::Text* startLabel = LabelOf(home_driver::kStart);
    ExpectGlyphs(german, startLabel, "home_german");
    ASSERT_NE(startLabel, nullptr);
    // Only a small share has to change, since much of the label's rectangle is background in both
    // pictures.
    EXPECT_GT(test_support::ChangedShare(*season, *german,
                                         test_support::RegionOf(startLabel->gameObject(), *german)),
              0.05f)
        << "the start button's word is the German one";
    Press(home_driver::kSettings);
    Press(home_driver::kLanguage);
    Press(home_driver::LanguageButton(Localize::Japanese));
    Press(home_driver::kCloseLanguage);
    Press(home_driver::kCloseSettings);
    Press(home_driver::kPageRight);  // round to the season page
    Press(home_driver::kPageRight);
    // This is the page `modes` was taken on, so a change inside the name's rectangle comes from
    // the writing and not from another page.
    ko::TexturePtr japanese = Shot("home_modes_japanese");
    ExpectGlyphs(japanese, modeName(1), "home_modes_japanese");
    ASSERT_NE(modeName(1), nullptr);
    EXPECT_GT(test_support::ChangedShare(*modes, *japanese,
                                         test_support::RegionOf(modeName(1)->gameObject(), *japanese)),
              0.05f)
        << "the mode's name is written in Japanese";
    // Russian and Korean: the settings' words inside their controls, the pages' names readable.
    for (Localize language : {Localize::Russian, Localize::Korean}) {
        const std::string name = language == Localize::Russian ? "russian" : "korean";
        Press(home_driver::kSettings);
        Press(home_driver::kLanguage);
        Press(home_driver::LanguageButton(language));
        Press(home_driver::kCloseLanguage);
        ASSERT_NE(Shot("settings_" + name), nullptr);
        Press(home_driver::kVibrate);
        engine->StepSeconds(0.3f);
        ASSERT_NE(Shot("settings_vibration_off_" + name), nullptr);
        ko::GameObject* state = ko::GameObject::Find("State");
        ASSERT_NE(state, nullptr);
        ko::Rect word = state->GetComponent<ko::RectTransform>()->screenRect();
        // The switch is the parent of its state word; both rectangles are in window pixels, so
        // their edges can be compared directly.
        ko::Rect pill =
            state->transform().parent()->gameObject().GetComponent<ko::RectTransform>()->screenRect();
        // The preferred width is in canvas units and the rectangle in pixels, hence the factor: a
        // word 120 units wide needs 60 pixels. A longer translation that outgrows its box fails
        // here.
        EXPECT_LE(state->GetComponent<ko::Text>()->GetPreferredWidth() * kPixelsPerUnit, word.width)
            << state->GetComponent<ko::Text>()->text;
        EXPECT_GE(word.x, pill.x);
        EXPECT_LE(word.x + word.width, pill.x + pill.width) << "the state word stays on the switch";
        // Vibration goes back on before the settings close. Otherwise the next language's press
        // would switch it on and its picture would show the wrong state.
        Press(home_driver::kVibrate);
        Press(home_driver::kCloseSettings);
        ASSERT_NE(Shot("home_modes_" + name), nullptr);
        Press(home_driver::kPageLeft);
        ASSERT_NE(Shot("home_modes_last_" + name), nullptr);
        // Undoes the step left, so the second language starts on the same page as the first.
        Press(home_driver::kPageRight);
    }
    Press(home_driver::kPageLeft);
    Press(home_driver::kPageLeft);
    Press(home_driver::kStart);
    engine->StepFrames(20);
    // The dots type themselves in a loop: wait for one to show before looking for glyphs.
    for (int i = 0; i < 60 && home.matchPointText && home.matchPointText->displayedText().empty(); ++i)
        engine->StepFrames(1);
    ExpectShown(Shot("matching"), home.matchingNode.get(), home.matchPointText.get(), "matching");
}

// Two visits to the home in one window: a fresh install shows the guide, and a return from a match
// with two plays counted shows the rating dialog.
TEST_F(HomeWindowTest, TheRatingDialogAndTheGuideInAWindow) {
    if (test_support::RanUnderVirtualDisplay(kChildFlag)) return;
    ASSERT_TRUE(Open());
    LoadHome();
    ko::TexturePtr guide = Shot("guide");
    ASSERT_NE(guide, nullptr);
    // Inside the top padding of the bubble (its text sits lower), between the two arrows.
    Rgb bubble = At(*guide, {544, 440 + 60});
    EXPECT_GT(bubble.luma(), 200) << "the guide's white bubble beside the page arrow";
    Rgb arrow = At(*guide, {920, 440 + 40});
    EXPECT_GT(arrow.r, arrow.b + 80) << "the yellow arrow it explains stays in sight";

    // Closing comes before the plays are counted, so that the two matches land in the store the
    // next home reads.
    ko::Prefs::Close();
    PlayMatches(2);
    LoadHome(shell_content::kHomeSceneFromMatch);
    engine->StepSeconds(0.3f);
    ko::TexturePtr rating = Shot("rating");
    ASSERT_NE(rating, nullptr);
    // This point is low on the screen, at pixel (270, 100), and the dialog's shade must darken it
    // too.
    Rgb shade = At(*rating, {540, 200});
    EXPECT_LT(shade.luma(), 110) << "the dialog shades the home";
    Press(ko::ReviewManager::kRateButtonName);
    ASSERT_NE(Shot("after_rating"), nullptr);
    // After the rate button is pressed the dialog's title must no longer be found on screen.
    EXPECT_EQ(ko::ui::FindTextContaining(LanguageSetting::GetString("Home_Rate_Title")), nullptr);
}

TEST_F(HomeWindowTest, ALandscapeWindowShowsTheWholePortraitHomeBetweenDarkBars) {
    if (test_support::RanUnderVirtualDisplay(kChildFlag)) return;
    ASSERT_TRUE(Open(1280, 720));
    MainUIController& home = LoadHome();
    auto& render = ko::RenderSystem::Current();
    ASSERT_EQ(render.windowWidth(), 1280);
    // The portrait picture keeps the full height of 720, so its width is 720 * 1080 / 1920 = 405.
    // Centred in 1280 that leaves 437.5 on each side, cut to 437.
    EXPECT_EQ(render.width(), 405) << "the game sees a portrait screen";
    EXPECT_EQ(render.height(), 720);
    EXPECT_EQ(render.area().x, 437);

    ko::TexturePtr shot = Shot("landscape");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width, 1280);
    // Reads raw window pixels. At would be wrong here, because a canvas unit is 720 / 1920 = 0.375
    // pixels and the picture starts 437 pixels in.
    auto pixel = [&](int x, int y) {
        ko::Color c = shot->GetPixel(x, y);
        return Rgb{static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)};
    };
    EXPECT_LT(pixel(200, 360).luma(), 8) << "a dark bar on the left";
    // The picture ends at 437 + 405 = 842, so column 1080 is well inside the right bar.
    EXPECT_LT(pixel(1080, 700).luma(), 8) << "and on the right";
    Rgb sky = pixel(437 + 12, 705);
    EXPECT_GT(sky.b, sky.r + 30) << "the home's sky fills the top of the portrait picture";
    // Canvas height 250 becomes 93.75, cut to row 93. Column 560 is 123 pixels into the picture.
    Rgb start = pixel(560, static_cast<int>(250 * 720 / 1920.0f));  // left of the caption
    EXPECT_GT(start.g, start.r + 60) << "the start button stays on screen, in the middle";

    // The mouse, in window pixels, lands where the picture shows the button.
    ko::Button* button = ko::GameObject::Find(home_driver::kStart)->GetComponent<ko::Button>();
    ko::Vector2 c = ko::ui::ScreenCenter(*button);
    // The button's centre is relative to the portrait picture, so the picture's offset is added to
    // get window pixels.
    int x = static_cast<int>(c.x) + render.area().x;
    // SDL counts y down from the top of the window while the UI counts up from the bottom, so the
    // height is flipped: 93 with no vertical offset becomes 627.
    int y = 720 - (static_cast<int>(c.y) + render.area().y);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        engine->GetSystem<ko::InputSystem>().HandleSdlEvent(&e);
        // Stepping after each event puts the press and the release in separate frames.
        engine->StepFrames(1);
    }
    EXPECT_TRUE(home.matchingNode->activeSelf()) << "the click started the season";
}

TEST_F(HomeWindowTest, TheNewSeasonShowcaseTurnsItsCardsToTheSeasonsGames) {
    if (test_support::RanUnderVirtualDisplay(kChildFlag)) return;
    // Every game of the first season has a scene here.
    for (const char* scene : {"Mode1_CandyChllenge", "Mode3_CrossBridge", "Mode4_TugWar", "Mode10_BossFight"})
        ko::SceneManager::Register(scene, [] {});
    ASSERT_TRUE(Open());
    LoadHome();
    Press(home_driver::kStart);  // the season page: the season's showcase opens at once
    engine->StepFrames(2);
    ASSERT_NE(SeasonModeDirector::Instance, nullptr);
    ko::Button* reveal = ko::ui::FindButtonByLabel("Reveal the games");
    ASSERT_NE(reveal, nullptr);
    // The tap is only queued; it takes effect during the frames stepped next.
    ko::ui::QueueTap(ko::ui::ScreenCenter(*reveal));
    // The first picture is taken part-way through the turn, and the second after two more seconds,
    // when the cards have settled.
    engine->StepSeconds(0.5f);
    ASSERT_NE(Shot("showcase_turning"), nullptr);
    engine->StepSeconds(2.0f);
    ko::TexturePtr shot = Shot("showcase");
    ASSERT_NE(shot, nullptr);

    SeasonModeDirector& d = *SeasonModeDirector::Instance;
    ASSERT_EQ(d.ModeLogoImgs.size(), 6u);
    // The mode expected on each card, in card order. The fixture registers scenes for 2 and 5, and
    // this test adds 1, 3, 4 and 10.
    const int modes[] = {2, 1, 4, 3, 5, 10};
    for (size_t i = 0; i < 6; ++i) {
        // The names and logos are parallel lists: the third card, i = 2, expects mode 4, so
        // ModeName_4 and Texture/Mode/Mode_4.
        int mode = modes[i];
        EXPECT_EQ(d.modeNameTxts[i]->text, LanguageSetting::GetString(ko::Format("ModeName_{0}", mode)));
        EXPECT_EQ(d.ModeLogoImgs[i]->sprite->name, ko::Format("Texture/Mode/Mode_{0}", mode));
        // The picture, not a blank card: its middle is far from white.
        ko::Vector2 c = ko::ui::ScreenCenter(*d.ModeLogoImgs[i]);
        // The centre is already in pixels, so only the 60 canvas units are scaled: the sample lies
        // 30 pixels above it.
        ko::Color px = shot->GetPixel(static_cast<int>(c.x), static_cast<int>(c.y + 60 * kPixelsPerUnit));
        // Channels run from 0 to 1, so pure white sums to 3. A pale grey of 0.9 in each channel
        // gives 2.7 and still counts as blank.
        EXPECT_LT(px.r + px.g + px.b, 2.6f) << "card " << i + 1 << " is blank";
    }
}

TEST_F(HomeWindowTest, ASeasonWonEndsOnItsOwnMomentBeforeTheNextSeasonsShowcase) {
    if (test_support::RanUnderVirtualDisplay(kChildFlag)) return;
    ko::SceneManager::Register("Mode10_BossFight", [] {});
    ASSERT_TRUE(Open());
    // The progress must be set before EnterSeasonMode, which picks up from it: season 1, level 6
    // of 6, with two players alive.
    UserDataController::SetSeasonId(1);
    UserDataController::SetLvInSeason(6);
    UserDataController::SetAlivePlayerCount(2);
    SeasonModeDirector::EnterSeasonMode();  // resumes at the final, the boss fight
    engine->StepFrames(2);
    ASSERT_NE(SeasonModeDirector::Instance, nullptr);
    SeasonModeDirector& d = *SeasonModeDirector::Instance;
    ASSERT_TRUE(d.finalTxt && d.finalTxt->gameObject().activeInHierarchy()) << "the bar names the final";
    ASSERT_NE(Shot("season_final_bar"), nullptr);

    // With level 6 being the last, this must lead to the season's closing moment instead of a
    // further level.
    d.EnterNextLevel();  // the final won
    engine->StepSeconds(0.6f);
    ko::TexturePtr moment = Shot("season_complete");
    ASSERT_NE(moment, nullptr);
    ASSERT_TRUE(d.seasonComplete->IsShown());
    Rgb medal = At(*moment, {540, 960 + 430 + 120});
    EXPECT_GT(medal.r, medal.b + 100) << "a gold medal";
    EXPECT_NE(ko::ui::FindTextContaining("Season complete!"), nullptr);
    // The closing moment still names the season just won; only the showcase after the tap reads
    // "Season 2".
    EXPECT_EQ(d.seasonComplete->seasonText->text, "Season 1");

    ko::Button* next = ko::ui::FindButtonByLabel("On to the next season");
    ASSERT_NE(next, nullptr);
    ko::ui::QueueTap(ko::ui::ScreenCenter(*next));
    engine->StepFrames(3);
    ASSERT_NE(Shot("showcase_next_season"), nullptr);
    EXPECT_FALSE(d.seasonComplete->IsShown());
    EXPECT_EQ(d.seasonTxtInShowcase->text, "Season 2");
}

}  // namespace
