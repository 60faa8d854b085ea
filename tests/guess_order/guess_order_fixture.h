/*
 * Plays the mode as a player would, with taps that go through the camera and the input system, and
 * records the broadcasts for the tests to check. The constructor sets up the engine, the seed, the
 * match length and the content. LoadAndStart must come next, because the scene brings the stage
 * manager that the helpers reach through Stage(), and because the recorder is made there.
 * PlayUpToAnswering then leads into a round and AnswerRight taps its sequence. Game time moves on
 * only while the engine is stepped, so waiting always means stepping with a limit.
 */
#pragma once
// The guess-the-order scene loaded headless with the English texts, a clean bus and a fresh
// store, with what the mode says on the bus and fingers on the scene's buttons.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/game_mode_define.h"
#include "core/game_util.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "modes/guess_order/guess_order_content.h"
#include "modes/guess_order/guess_order_events.h"
#include "modes/guess_order/guess_order_lamp.h"
#include "modes/guess_order/guess_order_stage_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_testing.h"
#include "tests/support/game_state.h"
#include "tests/support/match_engine.h"
#include "ui/game_ui_controller.h"

namespace guess_order_test {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// What the mode broadcasts.
class Bus {
public:
    // Listeners are registered for this very object, so each one added here needs its counterpart
    // in the destructor; otherwise a later broadcast would call into a dead recorder.
    Bus() {
        EventCenter::AddListener(EGameEvent::StageComplete, this, &Bus::OnComplete);
        EventCenter::AddListener(eGameEvent_Mode8GuessRight, this, &Bus::OnRight);
        EventCenter::AddListener(eGameEvent_Mode8GuessNotRight, this, &Bus::OnWrong);
        EventCenter::AddListener(eGameEvent_Mode8RoundStart, this, &Bus::OnRound);
    }
    ~Bus() {
        EventCenter::RemoveListener(EGameEvent::StageComplete, this, &Bus::OnComplete);
        EventCenter::RemoveListener(eGameEvent_Mode8GuessRight, this, &Bus::OnRight);
        EventCenter::RemoveListener(eGameEvent_Mode8GuessNotRight, this, &Bus::OnWrong);
        EventCenter::RemoveListener(eGameEvent_Mode8RoundStart, this, &Bus::OnRound);
    }
    // A copy would not be registered, since only the default constructor adds listeners, so
    // copying is ruled out.
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    std::vector<bool> results;
    // Filled together with results, so the same position in both belongs to the same broadcast.
    std::vector<double> resultTimes;
    std::vector<int> rights;
    // Wrong guesses arrive without an index, so they can only be counted, while right ones keep
    // their index and order.
    int wrongs = 0;
    int rounds = 0;

private:
    void OnComplete(bool isWin) {
        results.push_back(isWin);
        resultTimes.push_back(ko::Time::timeAsDouble());
    }
    void OnRight(int index) { rights.push_back(index); }
    void OnWrong() { ++wrongs; }
    void OnRound() { ++rounds; }
};

class GuessOrderTest : public ::testing::Test {
protected:
    // A derived fixture can pass another match length or seed. The length is set here so that it
    // is in place before any test loads the scene.
    explicit GuessOrderTest(float matchSeconds = 60, unsigned seed = 7) {
        test_support::PrepareMatchEngine(engine);
        test_support::SeedMatch(seed);
        GameModeDefine::Mode8_GuessOrder_TimeCount = matchSeconds;
        ko::sounds::RegisterAll();
        RegisterHudContent();
        RegisterGuessOrderContent();
    }
    ~GuessOrderTest() override {
        // The match length is a static shared by the whole test program, so the default of 60 is
        // put back for the next test.
        GameModeDefine::Mode8_GuessOrder_TimeCount = 60;
        ko::Prefs::Close();
    }

    void LoadAndStart() {
        ASSERT_TRUE(ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::GuessOrder)));
        // Created after the load call but before the first step, so round starts broadcast on the
        // way to the start are recorded too.
        bus = std::make_unique<Bus>();
        StepUntil([&] { return Stage().isGaming; }, 20);
    }

    GuessOrderStageManager& Stage() const { return *GuessOrderStageManager::instance; }

    // A failed ASSERT leaves only this helper, not the test that called it. Test code that cannot
    // go on without the condition has to check it again.
    void StepUntil(const std::function<bool()>& done, float maxSeconds = 30) {
        ASSERT_TRUE(test_support::StepUntil(engine, done, maxSeconds));
    }

    // A finger on the top of `target` as the camera shows it now, through the real input.
    void TapOn(const ko::GameObject& target) {
        ko::Camera* camera = ko::Camera::main();
        ASSERT_NE(camera, nullptr);
        // The target must carry a collider, as the result is used without a check.
        ko::Bounds box = target.GetComponent<ko::Collider>()->bounds();
        // Aims at the middle of the box, 0.1 below its top: a box that reaches up to y 2 is tapped
        // at y 1.9. The point is worked out anew on each call, so a target or camera that has
        // moved is still hit.
        ko::Vector3 screen = camera->WorldToScreenPoint({box.center.x, box.max().y - 0.1f, box.center.z});
        ko::ui::QueueTap({screen.x, screen.y}, 4);
        engine.StepFrames(1);
    }
    void TapStart() { TapOn(*Stage().startObj1); }
    void TapButton(int index) { TapOn(Stage().ButtonAnimator(index)->gameObject()); }

    // Taps start and waits for the answering phase.
    void PlayUpToAnswering() {
        // The start object has to be active first, because the tap is aimed at its collider.
        StepUntil([&] { return Stage().startObj1->activeInHierarchy(); });
        TapStart();
        StepUntil([&] { return Stage().isChoosing; });
    }
    // Answers the current round right.
    void AnswerRight() {
        const int* sequence = Stage().CurrentSequence();
        // The length is read once before the first tap, so the number of taps stays that of the
        // round being answered even if the last one moves the stage on.
        int length = Stage().CurrentLength();
        for (int i = 0; i < length; ++i) {
            TapButton(sequence[i]);
            engine.StepSeconds(0.2f);
        }
    }

    ko::Engine engine;
    // Declared after the engine and therefore destroyed before it, so the listeners are gone by
    // the time the engine shuts down.
    std::unique_ptr<Bus> bus;
};

}  // namespace guess_order_test
