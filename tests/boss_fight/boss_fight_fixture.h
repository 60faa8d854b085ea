/*
 * Drives the boss-fight stage for its tests. The constructor prepares the engine, haptics, sounds
 * and content, then loads the scene, and the helpers step the engine until the stage reaches a
 * wanted phase. Stage, runner and HP are reached through the stage manager's static instance, so
 * they can be used only once the scene has set it. Stage decisions arrive over the event bus and
 * are gathered in a list, which starts after the load.
 */
#pragma once
// The boss-fight scene loaded headless on a portrait screen, with the English texts, a clean
// bus, a haptics controller and a log of the decisions; fingers injected as a player's.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/game_util.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "modes/boss_fight/boss_fight_buff_spawn_point.h"
#include "modes/boss_fight/boss_fight_content.h"
#include "modes/boss_fight/boss_fight_stage_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/device/haptics_backend.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_testing.h"
#include "services/haptics/vibrate_controller.h"
#include "tests/support/game_state.h"
#include "tests/support/match_engine.h"

namespace boss_fight_test {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// Listens for as long as it lives and keeps the decisions in order, so a test can tell a second
// decision from a single one.
class DecisionLog {
public:
    DecisionLog() { EventCenter::AddListener(EGameEvent::StageComplete, this, &DecisionLog::On); }
    ~DecisionLog() { EventCenter::RemoveListener(EGameEvent::StageComplete, this, &DecisionLog::On); }
    // The bus is given this object's address, so a copy would never be registered, yet would try
    // to unregister itself.
    DecisionLog(const DecisionLog&) = delete;
    DecisionLog& operator=(const DecisionLog&) = delete;
    std::vector<bool> results;

private:
    void On(bool isWin) { results.push_back(isWin); }
};

class BossFightTest : public ::testing::Test {
protected:
    static constexpr int kFinger = 3;

    BossFightTest() {
        test_support::PrepareMatchEngine(engine, 1080, 1920);
        ko::Haptics::SetSupportedOverride(true);
        test_support::SeedMatch(11);
        ko::sounds::RegisterAll();
        ko::GameObject& device = ko::GameObject::Create("VibrateController");
        ko::GameObject::DontDestroyOnLoad(device);
        device.AddComponent<VibrateController>();
        RegisterHudContent();
        RegisterBossFightContent();
        // An EXPECT, because ASSERT returns from the function and does not compile in a
        // constructor.
        EXPECT_TRUE(ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::BossFight)));
        log = std::make_unique<DecisionLog>();
    }
    ~BossFightTest() override {
        ko::Haptics::SetSupportedOverride(std::nullopt);
        ko::Prefs::Close();
    }

    // A time-out fails the test but leaves only this helper, so the caller goes on to its next
    // line.
    void StepUntil(const std::function<bool()>& done, float maxSeconds = 60) {
        ASSERT_TRUE(test_support::StepUntil(engine, done, maxSeconds));
    }
    static BossFightStageManager& Stage() { return *BossFightStageManager::instance; }
    static BossFightPlayerLogic& Runner() { return *Stage().bossFightPlayerLogic; }
    static int BossHP() { return Stage().bossFightFakePlayerLogic->HP; }
    static ko::Vector3 RunnerAt() { return Stage().playerObj->transform().position(); }

    void StepUntilRunning() {
        // The instance is checked first, because Stage() dereferences it.
        StepUntil([] { return BossFightStageManager::instance && Stage().isRunning; });
    }
    // Straight to the end line: the runner is put just before it.
    void StepUntilFighting() {
        StepUntilRunning();
        ko::Vector3 p = RunnerAt();
        // Only z changes, so the runner keeps its place across the track.
        Stage().playerObj->transform().SetPosition({p.x, p.y, 63.0f});
        StepUntil([] { return Stage().isFighting; }, 10);
    }
    // A tap over the scene, where a thumb would land.
    void Tap() {
        ko::ui::QueueTap({540, 1150}, kFinger);
        engine.StepFrames(2);
    }
    ko::InputSystem& Input() { return engine.GetSystem<ko::InputSystem>(); }

    ko::Engine engine;
    // Declared after the engine, so it is destroyed first and leaves the bus while the engine
    // still exists.
    std::unique_ptr<DecisionLog> log;
};

}  // namespace boss_fight_test
