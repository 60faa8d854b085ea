// The home in a real window: this test runs itself again under a virtual X server
// (xvfb-run, Mesa's software rasteriser) and looks at the captured pictures. Set
// KNOCKOUT_SHELL_SHOTS to a folder to keep them.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_testing.h"
#include "shell_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace {

constexpr const char* kChildFlag = "KNOCKOUT_SHELL_WINDOW_CHILD";

struct Rgb {
    int r, g, b;
    int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

class HomeWindowTest : public ShellTest {
protected:
    // Canvas units are twice the pixels of the 540 x 960 window.
    static constexpr float kPixelsPerUnit = 0.5f;

    bool Open() { return shots.Open(*engine, "home test"); }
    ko::TexturePtr Shot(const std::string& name) { return shots.Shot(*engine, name, 3); }
    static Rgb At(const ko::Texture& t, ko::Vector2 canvas) {
        ko::Color c = t.GetPixel(static_cast<int>(canvas.x * kPixelsPerUnit),
                                 static_cast<int>(canvas.y * kPixelsPerUnit));
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }

    test_support::WindowShots shots{"KNOCKOUT_SHELL_SHOTS", "ko_shell"};
};

TEST_F(HomeWindowTest, TheHomeShowsItsCastAboveTheCardsAndABigStartButton) {
    if (test_support::RanUnderVirtualDisplay(kChildFlag)) return;
    ASSERT_TRUE(Open());
    ko::SceneManager::LoadScene(shell_content::kBootScene);
    ASSERT_NE(Shot("boot"), nullptr);
    engine->StepSeconds(2.5f);
    ASSERT_EQ(ko::SceneManager::ActiveSceneName(), shell_content::kHomeScene);

    ko::TexturePtr season = Shot("home_season");
    ASSERT_NE(season, nullptr);
    Rgb sky = At(*season, {30, 1890});
    EXPECT_GT(sky.b, sky.r + 30) << "a blue sky at the top";
    Rgb start = At(*season, {300, 250});
    EXPECT_GT(start.g, start.r + 60) << "the start button is green";
    EXPECT_GT(start.g, start.b + 40);
    Rgb card = At(*season, {540, 0.5f * (900 + 1150)});
    EXPECT_LT(card.luma(), 110) << "the page card is a dark panel";

    // The contestant in the middle stands between the title and the cards, in its colour.
    ko::Camera* camera = ko::Camera::main();
    ASSERT_NE(camera, nullptr);
    ko::Vector3 feet = camera->WorldToScreenPoint({0, 0.3f, 0});
    ko::Vector3 head = camera->WorldToScreenPoint({0, 1.95f, 0});
    EXPECT_GT(feet.y / kPixelsPerUnit, 1270) << "above the card";
    EXPECT_LT(head.y / kPixelsPerUnit, 1690) << "below the title";
    ko::Vector3 body = camera->WorldToScreenPoint({0, 1.0f, 0});
    Rgb figure = At(*season, {body.x / kPixelsPerUnit, body.y / kPixelsPerUnit});
    EXPECT_GT(figure.r - figure.b, 60) << "the warm-coloured figure, not the sky or the floor";

    Press(home_driver::kPageRight);
    ASSERT_NE(Shot("home_modes"), nullptr);
    Press(home_driver::kPageLeft);
    Press(home_driver::kPageLeft);
    ASSERT_NE(Shot("home_modes_last"), nullptr);
    Press(home_driver::kSettings);
    ASSERT_NE(Shot("settings"), nullptr);
    Press(home_driver::kLanguage);
    ASSERT_NE(Shot("languages"), nullptr);
    Press(home_driver::LanguageButton(Localize::German));
    Press(home_driver::kCloseLanguage);
    Press(home_driver::kCloseSettings);
    ASSERT_NE(Shot("home_german"), nullptr);
    Press(home_driver::kStart);
    engine->StepFrames(20);
    ASSERT_NE(Shot("matching"), nullptr);
}

TEST_F(HomeWindowTest, TheRatingDialogAndTheGuideInAWindow) {
    if (test_support::RanUnderVirtualDisplay(kChildFlag)) return;
    ASSERT_TRUE(Open());
    LoadHome();
    ko::TexturePtr guide = Shot("guide");
    ASSERT_NE(guide, nullptr);
    // Inside the top padding of the bubble (its text sits lower).
    Rgb bubble = At(*guide, {660, 440 + 80 + 44 + 170 - 10});
    EXPECT_GT(bubble.luma(), 200) << "the guide's white bubble above the page arrow";

    ko::Prefs::Close();
    PlayMatches(2);
    LoadHome(shell_content::kHomeSceneFromMatch);
    engine->StepSeconds(0.3f);
    ko::TexturePtr rating = Shot("rating");
    ASSERT_NE(rating, nullptr);
    Rgb shade = At(*rating, {540, 200});
    EXPECT_LT(shade.luma(), 110) << "the dialog shades the home";
    Press(ko::ReviewManager::kRateButtonName);
    ASSERT_NE(Shot("after_rating"), nullptr);
    EXPECT_EQ(ko::ui::FindTextContaining(LanguageSetting::GetString("Home_Rate_Title")), nullptr);
}

}  // namespace
