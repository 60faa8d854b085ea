#pragma once
// A headless engine with the English texts, a fresh store and a clean bus, the candy scene
// loaded, and helpers that bring a match to the tracing or to the piece taking.
#include <gtest/gtest.h>

#include <functional>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/game_util.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "modes/candy/candy_broken.h"
#include "modes/candy/candy_content.h"
#include "modes/candy/candy_logic.h"
#include "modes/candy/candy_stage_logic.h"
#include "modes/candy/candy_stage_manager.h"
#include "modes/candy/point_rotate.h"
#include "platform/audio/audio_system.h"
#include "platform/device/haptics_backend.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "services/haptics/vibrate_controller.h"
#include "tests/support/game_state.h"
#include "tests/support/match_engine.h"

namespace candy_test {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

class CandyTest : public ::testing::Test {
protected:
    CandyTest() {
        test_support::PrepareMatchEngine(engine);
        ko::Haptics::SetSupportedOverride(true);
    }
    ~CandyTest() override {
        ko::Haptics::SetSupportedOverride(std::nullopt);
        ko::Prefs::Close();
    }

    void Load(unsigned seed = 1) {
        test_support::SeedMatch(seed);
        ko::GameObject& haptics = ko::GameObject::Create("VibrateController");
        haptics.AddComponent<VibrateController>().virateEnabled = true;
        ko::GameObject::DontDestroyOnLoad(haptics);
        RegisterHudContent();
        RegisterCandyContent();
        ASSERT_TRUE(ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::CandyChallenge)));
    }

    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 60) {
        ::testing::AssertionResult reached = test_support::StepUntil(engine, done, maxSeconds);
        EXPECT_TRUE(reached);
        return reached;
    }

    CandyStageManager& Stage() { return *CandyStageManager::instance; }
    CandyStageLogic& Judge() { return *CandyStageLogic::instance; }
    ko::InputSystem& input() { return engine.GetSystem<ko::InputSystem>(); }

    // Through the lobby and the overview to the open choice.
    void StepToChoice() {
        StepUntil([&] { return CandyStageManager::instance && Stage().chooseCandy; }, 30);
    }
    // Picks candy 1 (as a tap on it would) and waits for the candy to build its path.
    void StepToTracing(int level = 0) {
        StepToChoice();
        if (level > 0) Stage().startLv = level;
        Stage().candyCameraPos = Stage().cakeCameraPos1;
        Stage().curtanTrans = Stage().curtanTrans1;
        Stage().CameraToCake();
        StepUntil([&] { return CandyLogic::Instance && Judge().gameState == GameState::GameRunning; }, 10);
    }

    ko::Engine engine;
};

}  // namespace candy_test
