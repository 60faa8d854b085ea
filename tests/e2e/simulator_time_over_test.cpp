// The modes that decide their own end: the match simulator's time-out ends nothing there, the
// player plays on and sees no result.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/event_center.h"
#include "core/mode_table.h"
#include "modes/card_game/card_game_panel.h"
#include "modes/card_game/card_game_stage_manager.h"
#include "modes/marbles/marble_game_stage_manager.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/engine.h"
#include "tests/support/decision_probe.h"
#include "tests/support/match_engine.h"
#include "ui/game_ui_controller.h"

namespace {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// Runs each listed mode until the player can act, sends the time-over event and checks that play
// goes on.
TEST(SimulatorTimeOverTest, TheModesThatDecideTheirOwnEndPlayOn) {
    struct Row {
        GameMode mode;
        // Used twice: first polled until play begins, then asked again after the time-out.
        std::function<bool()> playing;  // the player can act, as the mode shows it
    };
    const Row rows[] = {
        {GameMode::MarbleGame,
         [] { return MarbleGameStageManager::instance && MarbleGameStageManager::instance->ReadyToShoot(); }},
        {GameMode::CardGame,
         [] {
             // Polled while the scene is still starting, so the stage manager and the panel are
             // tested for null before they are used.
             return CardGameStageManager::instance && CardGameStageManager::instance->inRotationStage() &&
                    GameUIController::Instance->ModePanelAs<CardGamePanel>() &&
                    GameUIController::Instance->ModePanelAs<CardGamePanel>()
                        ->updateRotationImage;  // spin runs
         }},
    };
    for (const Row& row : rows) {
        // Adds the scene name to any failure, since both modes share the same checks.
        SCOPED_TRACE(ModeTable::SceneName(row.mode));
        // A new engine for each row, so that no scene or object carries over from the mode before.
        ko::Engine engine;
        test_support::PrepareMatchEngine(engine, 1080, 1920);
        test_support::SeedMatch(4242);
        ko::sounds::RegisterAll();
        const ModeRow* mode = ModeTable::Find(row.mode);
        ASSERT_NE(mode, nullptr);
        if (!mode->HasScene()) continue;  // a mode left out of this build (KNOCKOUT_WITHOUT_MODES)
        mode->parts.registerContent();
        ASSERT_TRUE(ko::SceneManager::LoadScene(mode->sceneName));
        // Created before play starts, so that it is there for any result decided from then on.
        test_support::DecisionProbe probe;
        ASSERT_TRUE(test_support::StepUntil(engine, row.playing, 60));

        // Sent by hand, so the test need not wait for a match clock to run out.
        EventCenter::Broadcast(EGameEvent::eGameEvent_TimeOver);
        // Gives a late reaction one second of game time to show before the checks.
        engine.StepSeconds(1);
        EXPECT_TRUE(probe.results.empty());
        EXPECT_FALSE(GameUIController::Instance->endGame) << "no result screen";
        EXPECT_TRUE(row.playing());
        ko::Prefs::Close();
    }
}

}  // namespace
