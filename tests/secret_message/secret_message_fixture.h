#pragma once
// The secret-message scene loaded headless with the English texts, a clean bus and a fresh
// store, a short match, the decisions on the bus, and a finger to hold.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/game_mode_define.h"
#include "core/game_util.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "modes/secret_message/seccret_message_player_logic.h"
#include "modes/secret_message/seccret_message_stage_manager.h"
#include "modes/secret_message/secret_message_content.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_state.h"
#include "tests/support/match_engine.h"
#include "ui/game_ui_controller.h"

namespace secret_message_test {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// Every StageComplete on the bus, in order.
class Decisions {
public:
    Decisions() { EventCenter::AddListener(EGameEvent::StageComplete, this, &Decisions::On); }
    ~Decisions() { EventCenter::RemoveListener(EGameEvent::StageComplete, this, &Decisions::On); }
    Decisions(const Decisions&) = delete;
    Decisions& operator=(const Decisions&) = delete;
    std::vector<bool> results;

private:
    void On(bool isWin) { results.push_back(isWin); }
};

class SecretMessageTest : public ::testing::Test {
protected:
    static constexpr int kFinger = 3;

    explicit SecretMessageTest(float matchSeconds = 60) {
        test_support::PrepareMatchEngine(engine);
        test_support::SeedMatch(7);
        GameModeDefine::Mode9_SecretMessage_TimeCount = matchSeconds;
        ko::sounds::RegisterAll();
        RegisterHudContent();
        RegisterSecretMessageContent();
    }
    ~SecretMessageTest() override {
        GameModeDefine::Mode9_SecretMessage_TimeCount = 60;
        ko::Prefs::Close();
    }

    void LoadAndStart() {
        ASSERT_TRUE(ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::SeccretMessage)));
        decisions = std::make_unique<Decisions>();
        ASSERT_TRUE(test_support::StepUntil(
            engine, [&] { return Stage().gameStart; }, 20));
    }

    SeccretMessageStageManager& Stage() const { return *SeccretMessageStageManager::instance; }
    SeccretMessageNpc& Guard() const { return *Stage().seccretMessageNpc; }
    SeccretMessagePlayerLogic& Player() const {
        return *ko::GameObject::FindObjectOfType<SeccretMessagePlayerLogic>();
    }

    void Hold() { engine.GetSystem<ko::InputSystem>().InjectFingerDown(kFinger, {400, 300}); }
    void Lift() { engine.GetSystem<ko::InputSystem>().InjectFingerUp(kFinger); }

    // Stops the guard's own beat and stands it facing the talkers at `x`, its sight out to
    // `reach` (0 withdrawn, 1 full length).
    void StandGuardLooking(float x, float reach) {
        SeccretMessageNpc& guard = Guard();
        guard.OnTimeOver();  // stands still from now on
        guard.transform().SetPosition({x, 0, 0});
        guard.transform().SetEulerAngles({0, 0, 0});
        guard.eyesNode->SetActive(true);
        guard.eyesNode->transform().SetLocalScale({100, 100, 100 * reach});
    }

    ko::Engine engine;
    std::unique_ptr<Decisions> decisions;
};

}  // namespace secret_message_test
