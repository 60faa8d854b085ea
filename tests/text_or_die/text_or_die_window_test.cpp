// The quiz in a real window: the test runs itself again under a virtual X server (xvfb-run,
// Mesa's software rasteriser), plays a match and looks at the captured pictures. With
// KNOCKOUT_TOD_SHOTS set to a folder the pictures are kept there.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include "core/mode_table.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/event_center.h"
#include "core/game_mode_define.h"
#include "core/localization/language_setting.h"
#include "modes/text_or_die/text_or_die_content.h"
#include "modes/text_or_die/text_or_die_stage_manager.h"
#include "platform/audio/generated_sounds.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_testing.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace {

using Pellion::Game::Common::EventCenter;

constexpr const char* kChildFlag = "KNOCKOUT_TOD_WINDOW_CHILD";

ko::Color Pixel(const ko::Texture& t, ko::Vector2 screen) {
    // Both count from the bottom left.
    return t.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

bool Near(ko::Color a, ko::Color b, float tolerance = 0.12f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

class TextOrDieWindow : public ::testing::Test {
protected:
    void Open() {
        engine.rethrowExceptions = true;
        ASSERT_TRUE(shots.Open(engine, "quiz test"));
        ko::Prefs::Close();
        EventCenter::mEventTable().clear();
        ko::Resources::SetAssetsDir(KNOCKOUT_ASSETS_DIR);
        LanguageSetting::SetLanguage(Localize::English);
        LanguageSetting::GetUILocalDataToDic();
        ko::Random::SetGlobalSeed(7);
        GameModeDefine::Mode12_TextOrDie_TimeCount = 6;
        ko::sounds::RegisterAll();
        RegisterTextOrDieContent();
    }
    ~TextOrDieWindow() override {
        GameModeDefine::Mode12_TextOrDie_TimeCount = 60;
        ko::Prefs::Close();
    }

    ko::TexturePtr Shot(const std::string& name) { return shots.Shot(engine, name); }

    void StepUntil(const std::function<bool()>& done) {
        for (int frames = 0; !done(); ++frames) {
            ASSERT_LT(frames, 60 * 60) << "condition not reached in time";
            engine.StepFrames(1);
        }
    }

    ko::Engine engine;
    test_support::WindowShots shots{"KNOCKOUT_TOD_SHOTS", "ko_tod"};
};

TEST_F(TextOrDieWindow, TheQuizReadsWell) {
    if (test_support::RanUnderVirtualDisplay(kChildFlag)) return;
    Open();
    ASSERT_TRUE(ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::TextOrDie)));
    TextOrDieStageManager::instance->answerSeconds = 3.0f;  // runs out inside the short match
    engine.StepSeconds(1.0f);
    ASSERT_NE(Shot("1_lobby"), nullptr);

    StepUntil([] { return TextOrDieStageManager::instance->IsQuestionUp(); });
    engine.StepSeconds(1.0f);
    ko::TexturePtr question = Shot("2_question");
    ASSERT_NE(question, nullptr);
    TextOrDieStageManager& stage = *TextOrDieStageManager::instance;
    // The two answers show in the mode's two colours where a thumb finds them.
    for (int side = 0; side < 2; ++side) {
        const auto& button = stage.quizPanel->answerButtons[size_t(side)];
        ko::Vector2 centre = ko::ui::ScreenCenter(*button);
        ko::Vector2 corner = centre + ko::Vector2(side == 0 ? -100.0f : 100.0f, 40.0f);
        EXPECT_TRUE(Near(Pixel(*question, corner), stage.quizPanel->answerColors[size_t(side)])) << side;
    }

    // Nobody answers: the timer runs out with the water risen round the contestants.
    StepUntil([] { return TextOrDieStageManager::instance->answered(); });
    engine.StepSeconds(0.4f);
    ko::TexturePtr flooded = Shot("3_too_slow");
    ASSERT_NE(flooded, nullptr);
    ko::Camera* camera = ko::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (float x : {-6.0f, 6.0f}) {  // the pool's sides, where no pillar stands
        ko::Vector3 at = camera->WorldToScreenPoint({x, stage.WaterHeight(), 5.0f});
        ko::Color c = Pixel(*flooded, {at.x, at.y});
        EXPECT_GT(c.b, c.r + 0.15f) << "water at x " << x;
    }
}

}  // namespace
