#pragma once
// A headless match scene with the built HUD: a portrait 1080 x 1920 screen, the English texts,
// a fresh store, a clean bus, and a real match simulator of the chosen mode. A probe listens
// on the bus as the modes would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "match/fake_player_manager.h"
#include "modes/card_game/card_game_events.h"
#include "modes/tug_war/tug_war_events.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_state.h"
#include "ui/game_ui_controller.h"

namespace hud_test {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// What the HUD tells the modes.
class HudProbe {
public:
    HudProbe() {
        EventCenter::AddListener(EGameEvent::ShowResultUI, this, &HudProbe::OnResult);
        EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &HudProbe::OnStart);
        EventCenter::AddListener(eGameEvent_Mode4TW_EnterPerfectHitArea, this, &HudProbe::OnEnter);
        EventCenter::AddListener(eGameEvent_Mode4TW_ExitPerfectHitArea, this, &HudProbe::OnExit);
        EventCenter::AddListener(eGameEvent_Mode6RotateComplete, this, &HudProbe::OnRotate);
        EventCenter::AddListener(eGameEvent_Mode6StrengthComplete, this, &HudProbe::OnStrength);
        EventCenter::AddListener(EGameEvent::eGameEvent_PlayerMoveStateChanged, this, &HudProbe::OnMove);
    }
    ~HudProbe() {
        EventCenter::RemoveListener(EGameEvent::ShowResultUI, this, &HudProbe::OnResult);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &HudProbe::OnStart);
        EventCenter::RemoveListener(eGameEvent_Mode4TW_EnterPerfectHitArea, this, &HudProbe::OnEnter);
        EventCenter::RemoveListener(eGameEvent_Mode4TW_ExitPerfectHitArea, this, &HudProbe::OnExit);
        EventCenter::RemoveListener(eGameEvent_Mode6RotateComplete, this, &HudProbe::OnRotate);
        EventCenter::RemoveListener(eGameEvent_Mode6StrengthComplete, this, &HudProbe::OnStrength);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_PlayerMoveStateChanged, this, &HudProbe::OnMove);
    }
    HudProbe(const HudProbe&) = delete;
    HudProbe& operator=(const HudProbe&) = delete;

    std::vector<bool> results;
    std::vector<double> resultTimes;
    double startTime = -1;
    std::vector<std::string> window;  // "enter" / "exit"
    std::vector<int> rotateScores, strengthScores;
    std::vector<bool> moves;

private:
    void OnResult(bool win) {
        results.push_back(win);
        resultTimes.push_back(ko::Time::timeAsDouble());
    }
    void OnStart() { startTime = ko::Time::timeAsDouble(); }
    void OnEnter() { window.push_back("enter"); }
    void OnExit() { window.push_back("exit"); }
    void OnRotate(int score) { rotateScores.push_back(score); }
    void OnStrength(int score) { strengthScores.push_back(score); }
    void OnMove(bool moving) { moves.push_back(moving); }
};

class HudTest : public ::testing::Test {
protected:
    HudTest() : input(engine.GetSystem<ko::InputSystem>()) {
        engine.rethrowExceptions = true;
        input.SetScreenSize(1080, 1920);
        engine.GetSystem<ko::UiSystem>();
        test_support::FreshGameState();
        RegisterHudContent();
        probe = std::make_unique<HudProbe>();
    }
    ~HudTest() override {
        probe.reset();
        // The scene's components take their own listeners off the bus when the engine ends.
        ko::Prefs::Close();
    }

    // The scene: the simulator of `mode` and the HUD, one frame stepped so both have started.
    GameUIController& Scene(GameMode mode) {
        sim = &ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
        sim->mode = mode;
        hud = &BuildHud(mode);
        engine.StepFrames(1);
        return *hud;
    }

    // Fills the lobby and runs to the match start.
    void StartMatch(float difficulty = 1.0f) {
        sim->RunPlayerJoinSimultor(difficulty);
        StepUntil([this] { return hud->isStartGame; }, 20);
    }

    void StepUntil(const std::function<bool()>& done, float maxSeconds) {
        ASSERT_TRUE(test_support::StepUntil(engine, done, maxSeconds));
    }

    // A finger down and up over the scene (no widget there takes it).
    void TapWorld(ko::Vector2 at = {540, 1250}) {
        input.InjectFingerDown(1, at);
        engine.StepFrames(1);
        input.InjectFingerUp(1);
    }

    static bool Shown(const ko::Ref<ko::GameObject>& node) { return node && node->activeInHierarchy(); }
    static bool Shown(const ko::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static float Alpha(const ko::Ref<ko::GameObject>& node) {
        auto* group = node ? node->GetComponent<ko::CanvasGroup>() : nullptr;
        return group ? group->alpha : -1.0f;
    }
    static std::string SpriteName(const ko::Ref<ko::Image>& image) {
        return image && image->sprite ? image->sprite->name : "";
    }

    ko::Engine engine;
    ko::InputSystem& input;
    std::unique_ptr<HudProbe> probe;
    FakePlayerManager* sim = nullptr;
    GameUIController* hud = nullptr;
};

}  // namespace hud_test
