// The secret message in a real window, under a virtual X server: the talkers whispering and
// the guard turned toward them with its cone on the floor. With KNOCKOUT_SM_SHOTS set to a
// folder the pictures are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "modes/secret_message/secret_message_autoplay.h"
#include "modes/secret_message/secret_message_content.h"
#include "modes/secret_message/secret_message_parts.h"
#include "platform/audio/generated_sounds.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_state.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace {

constexpr const char* kChildFlag = "KNOCKOUT_SM_WINDOW_CHILD";

class SecretMessageWindow : public ::testing::Test {
protected:
    void Open() {
        engine.rethrowExceptions = true;
        ASSERT_TRUE(shots.Open(engine, "secret test"));
        test_support::FreshGameState();
        ko::Random::SetGlobalSeed(5);
        ko::sounds::RegisterAll();
        RegisterHudContent();
        RegisterSecretMessageContent();
    }
    ~SecretMessageWindow() override { ko::Prefs::Close(); }

    ko::TexturePtr Shot(const std::string& name) { return shots.Shot(engine, name, 0); }

    void StepUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(test_support::StepUntil(engine, done, 60));
    }

    ko::Engine engine;
    test_support::WindowShots shots{"KNOCKOUT_SM_SHOTS", "ko_sm"};
};

TEST_F(SecretMessageWindow, WhereTheGuardLooksReadsOnTheFloor) {
    if (!std::getenv(kChildFlag)) {
        if (!test_support::OnPath("xvfb-run") || !test_support::OnPath("Xvfb")) GTEST_SKIP() << "no Xvfb";
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_EQ(test_support::RunUnderVirtualDisplay(
                      std::string(info->test_suite_name()) + "." + info->name(), kChildFlag),
                  0)
            << "the test failed under the virtual display (its output is above)";
        return;
    }
    Open();
    ASSERT_TRUE(ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::SeccretMessage)));
    SecretMessageAutoplay::Attach();
    StepUntil([] { return SeccretMessageStageManager::instance->isChat; });
    engine.StepSeconds(0.6f);
    ASSERT_NE(Shot("1_whisper"), nullptr);

    // The guard stops and turns: once its sight is all the way out, the cone lies on the floor
    // between it and the talkers.
    SeccretMessageNpc& guard = *SeccretMessageStageManager::instance->seccretMessageNpc;
    StepUntil([&] { return guard.isLooking() && guard.eyesNode->transform().localScale().z >= 100; });
    ko::TexturePtr look = Shot("2_guard_looks");
    ASSERT_NE(look, nullptr);
    ko::Camera* camera = ko::Camera::main();
    ASSERT_NE(camera, nullptr);
    ko::Vector3 floor = guard.transform().position() + ko::Vector3(0, 0.03f, 2.5f);
    ko::Vector3 at = camera->WorldToScreenPoint(floor);
    ko::Color c = look->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    // Honey wood and a violet runner everywhere else; the cone tints it toward red.
    EXPECT_GT(c.r, c.g + 0.2f) << c.r << " " << c.g << " " << c.b;
    EXPECT_GT(c.r, c.b + 0.2f) << c.r << " " << c.g << " " << c.b;

    // Caught talking: the guard stops in front of the pair, the alarm goes up, the shot falls.
    SeccretMessageStageManager& stage = *SeccretMessageStageManager::instance;
    ASSERT_TRUE(stage.gameStart);
    guard.OnTimeOver();
    guard.transform().SetPosition({-secret_message_content::kTalkersGap, 0, 0});
    engine.GetSystem<ko::InputSystem>().InjectFingerDown(5, {430, 300});
    StepUntil([&] { return !stage.gameStart; });
    engine.StepSeconds(0.3f);
    ASSERT_NE(Shot("3_caught"), nullptr);
}

}  // namespace
