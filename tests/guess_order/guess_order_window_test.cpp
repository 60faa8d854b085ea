// Guess the order in a real window, under a virtual X server: a lamp lit mid-sequence in
// its own colour, and the buttons in view above the answer row while answering. With
// KNOCKOUT_GO_SHOTS set to a folder the pictures are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "modes/guess_order/guess_order_autoplay.h"
#include "modes/guess_order/guess_order_content.h"
#include "modes/guess_order/guess_order_lamp.h"
#include "modes/guess_order/guess_order_panel.h"
#include "modes/guess_order/guess_order_parts.h"
#include "platform/audio/generated_sounds.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_state.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "ui/game_ui_controller.h"

namespace {

// Set only for the copy of the test that runs under the virtual display. Its presence tells that
// copy to open the window instead of launching yet another one.
constexpr const char* kChildFlag = "KNOCKOUT_GO_WINDOW_CHILD";

class GuessOrderWindow : public ::testing::Test {
protected:
    // Called from the test body and not from a set-up step, because the parent process runs the
    // same fixture without a display. The content is registered here, before the test loads the
    // scene.
    void Open() {
        engine.rethrowExceptions = true;
        ASSERT_TRUE(shots.Open(engine, "guess test"));
        test_support::FreshGameState();
        // A fixed seed repeats the same random draws on every run.
        ko::Random::SetGlobalSeed(5);
        ko::sounds::RegisterAll();
        RegisterHudContent();
        RegisterGuessOrderContent();
    }
    // The destructor's body runs before the members are destroyed, so the preferences are closed
    // while the engine still exists.
    ~GuessOrderWindow() override { ko::Prefs::Close(); }

    ko::TexturePtr Shot(const std::string& name) { return shots.Shot(engine, name, 0); }

    void StepUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(test_support::StepUntil(engine, done, 60));
    }

    // Declared before the shots, so it is destroyed after them.
    ko::Engine engine;
    test_support::WindowShots shots{"KNOCKOUT_GO_SHOTS", "ko_go"};
};

bool Near(ko::Color a, ko::Color b, float tolerance = 0.15f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

TEST_F(GuessOrderWindow, TheLampsAndTheButtonsReadWell) {
    if (!std::getenv(kChildFlag)) {
        if (!test_support::OnPath("xvfb-run") || !test_support::OnPath("Xvfb")) GTEST_SKIP() << "no Xvfb";
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Runs just this test again by its full name, in a process that has the flag set. The exit
        // code carries the verdict back, and the return below keeps the parent from opening a
        // window itself.
        ASSERT_EQ(test_support::RunUnderVirtualDisplay(
                      std::string(info->test_suite_name()) + "." + info->name(), kChildFlag),
                  0)
            << "the test failed under the virtual display (its output is above)";
        return;
    }
    Open();
    ASSERT_TRUE(ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::GuessOrder)));
    // The bot starts the rounds and gives the answers, so the test only waits for phases and takes
    // pictures.
    AttachGuessOrderAutoplay();
    GuessOrderStageManager* stage = nullptr;
    // The assignment comes first in the condition, so the stage is not used while it is still
    // null, and the pointer is ready for the rest of the test.
    StepUntil([&] { return (stage = GuessOrderStageManager::instance) && stage->inRound(); });

    // Mid-sequence: the second flash of round 1, well into it.
    int k = stage->roundResult1[1];
    // Each lamp shows once in round one, so the first flash of this lamp is the second of the
    // round. In the order {2, 0, 1} that is lamp 0.
    StepUntil([&] { return stage->Lamp(k)->flashes() == 1; });
    engine.StepSeconds(0.3f);
    ko::TexturePtr lit = Shot("guess_1_lamp_lit");
    ASSERT_NE(lit, nullptr);
    ko::Camera* camera = ko::Camera::main();
    ko::Vector3 centre = camera->WorldToScreenPoint(stage->LightObj(k)->transform().position());
    // Off the symbol in the lamp's middle, on its lit face.
    ko::Vector3 face =
        camera->WorldToScreenPoint(stage->LightObj(k)->transform().position() + ko::Vector3(0, -0.75f, 0));
    // Screen positions serve directly as pixel positions in the picture, with the fraction
    // dropped.
    ko::Color c = lit->GetPixel(static_cast<int>(face.x), static_cast<int>(face.y));
    EXPECT_TRUE(Near(c, guess_order_content::LampColor(k))) << c.r << " " << c.g << " " << c.b;
    // Above the prompt and the answer row.
    auto* prompt = GameUIController::Instance->ModePanelAs<GuessOrderPanel>()
                       ->guessOrderNode->GetComponent<ko::RectTransform>();
    // Screen y grows upwards, so y plus height is the prompt's top edge. A prompt at 200 with a
    // height of 80 needs the lamp's centre above 340.
    EXPECT_GT(centre.y, prompt->screenRect().y + prompt->screenRect().height + 60);

    StepUntil([&] { return stage->isChoosing; });
    engine.StepFrames(2);
    ASSERT_NE(Shot("guess_2_answering"), nullptr);
    for (int b = 0; b < 3; ++b) {
        ko::Vector3 at = camera->WorldToScreenPoint(stage->ButtonAnimator(b)->transform().position());
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, 540);
        EXPECT_GT(at.y, prompt->screenRect().y + prompt->screenRect().height + 60) << b;
    }
    // Reached only after the bot has answered round one correctly and tapped start again.
    StepUntil([&] { return stage->round == 2 && stage->inRound(); });
    engine.StepSeconds(1.5f);
    ASSERT_NE(Shot("guess_3_round_two"), nullptr);
}

}  // namespace
