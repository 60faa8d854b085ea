#pragma once
// The marble scenes loaded headless on a portrait 1080 x 1920 screen with the English texts,
// a fresh store and a clean bus, plus a probe of the decisions on the bus and a finger that
// swipes as a player's would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/event_center.h"
#include "core/mode_table.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "tests/support/decision_probe.h"
#include "tests/support/game_state.h"
#include "ui/game_ui_controller.h"

namespace marbles_test {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

using test_support::DecisionProbe;

class MarbleSceneTest : public ::testing::Test {
protected:
    static constexpr int kFinger = 3;

    MarbleSceneTest() {
        engine.rethrowExceptions = true;
        engine.GetSystem<ko::InputSystem>().SetScreenSize(1080, 1920);
        engine.GetSystem<ko::UiSystem>();
        test_support::FreshGameState();
        ko::Random::SetGlobalSeed(20240611);
        ko::sounds::RegisterAll();
    }
    ~MarbleSceneTest() override { ko::Prefs::Close(); }

    void Load(GameMode mode) {
        const ModeRow* row = ModeTable::Find(mode);
        ASSERT_TRUE(row && row->HasScene());
        row->parts.registerContent();
        ASSERT_TRUE(ko::SceneManager::LoadScene(row->sceneName));
        probe = std::make_unique<DecisionProbe>();
    }

    void StepUntil(const std::function<bool()>& done, float maxSeconds = 60) {
        ASSERT_TRUE(test_support::StepUntil(engine, done, maxSeconds));
    }
    void StepSeconds(float seconds) {
        double end = ko::Time::timeAsDouble() + seconds;
        while (ko::Time::timeAsDouble() < end) engine.StepFrames(1);
    }

    // A finger swipe from `from` by `delta` pixels, over a few frames, as a player's.
    void Swipe(ko::Vector2 from, ko::Vector2 delta) {
        auto& input = engine.GetSystem<ko::InputSystem>();
        input.InjectFingerDown(kFinger, from);
        for (int i = 1; i <= 6; ++i) {
            engine.StepFrames(1);
            input.InjectFingerMove(kFinger, from + delta * (static_cast<float>(i) / 6.0f));
        }
        engine.StepFrames(1);
        input.InjectFingerUp(kFinger, from + delta);
        engine.StepFrames(1);
    }

    ko::Engine engine;
    std::unique_ptr<DecisionProbe> probe;
};

}  // namespace marbles_test
