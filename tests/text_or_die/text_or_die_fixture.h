#pragma once
// The quiz scene loaded headless on a portrait 1080 x 1920 screen with the English texts, a
// fresh store, a clean bus and a short match, plus a probe of the decisions on the bus.
#include <gtest/gtest.h>
#include "core/mode_table.h"

#include <functional>
#include <memory>
#include <vector>

#include "core/event_center.h"
#include "core/game_mode_define.h"
#include "core/localization/language_setting.h"
#include "match/fake_player_manager.h"
#include "modes/text_or_die/text_or_die_content.h"
#include "modes/text_or_die/text_or_die_stage_manager.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_testing.h"
#include "tests/support/decision_probe.h"
#include "tests/support/game_state.h"
#include "ui/game_ui_controller.h"

namespace text_or_die_test {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

using test_support::DecisionProbe;

class TextOrDieTest : public ::testing::Test {
protected:
    static constexpr float kMatchSeconds = 60;  // the mode's own: a whole round fits

    TextOrDieTest() {
        engine.rethrowExceptions = true;
        engine.GetSystem<ko::InputSystem>().SetScreenSize(1080, 1920);
        engine.GetSystem<ko::UiSystem>();
        test_support::FreshGameState();
        ko::Random::SetGlobalSeed(20240611);
        GameModeDefine::Mode12_TextOrDie_TimeCount = kMatchSeconds;
        ko::sounds::RegisterAll();
        RegisterTextOrDieContent();
    }
    ~TextOrDieTest() override {
        GameModeDefine::Mode12_TextOrDie_TimeCount = 60;
        ko::Prefs::Close();
    }

    void LoadQuiz() {
        ASSERT_TRUE(ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::TextOrDie)));
        probe = std::make_unique<DecisionProbe>();
    }

    TextOrDieStageManager& Stage() const { return *TextOrDieStageManager::instance; }

    void StepUntil(const std::function<bool()>& done, float maxSeconds = 60) {
        ASSERT_TRUE(test_support::StepUntil(engine, done, maxSeconds));
    }

    void StepUntilQuestion() {
        ASSERT_NE(TextOrDieStageManager::instance, nullptr);
        StepUntil([&] { return Stage().IsQuestionUp(); });
    }

    // A finger on the answer button of `side`, as a player would tap it.
    void TapAnswer(int side) {
        ko::Button* button = Stage().quizPanel->answerButtons[size_t(side)].get();
        ASSERT_NE(button, nullptr);
        ko::ui::QueueTap(ko::ui::ScreenCenter(*button));
        engine.StepFrames(1);
    }

    // Plays the question that is up: waits for it, then taps the right or the wrong answer.
    void Answer(bool right) {
        StepUntilQuestion();
        TapAnswer(right ? Stage().rightSide() : 1 - Stage().rightSide());
    }

    static bool Shown(const ko::Ref<ko::GameObject>& node) { return node && node->activeInHierarchy(); }

    ko::Engine engine;
    std::unique_ptr<DecisionProbe> probe;
};

}  // namespace text_or_die_test
