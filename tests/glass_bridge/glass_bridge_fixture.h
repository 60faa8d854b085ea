/*
 * Prepares a headless engine for a glass bridge match and plays it as a user would, by stepping
 * time and clicking the jump buttons. A test calls Load, then StepToStart, and after that Press or
 * JumpAndLand; the short accessors reach the live scene objects to check what came of it.
 * Meanwhile BusLog listens on the event bus and stamps decisions and chat lines with their frame,
 * so a test can check order and timing as well as content.
 */
#pragma once
// A headless engine with the English texts, a fresh store and a clean bus, the systems a
// match uses, the glass bridge scene loaded on a seed, and a log of what the mode says.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/game_util.h"
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "match/chat_message_args.h"
#include "match/fake_player_manager.h"
#include "modes/glass_bridge/ai_logic_cross_bridge.h"
#include "modes/glass_bridge/cross_bridge_dir_control.h"
#include "modes/glass_bridge/cross_bridge_player_logic.h"
#include "modes/glass_bridge/cross_bridge_stage_logic.h"
#include "modes/glass_bridge/cross_bridge_stage_manager.h"
#include "modes/glass_bridge/glass_bridge_content.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_state.h"
#include "tests/support/match_engine.h"
#include "ui/game_ui_controller.h"

namespace glass_bridge_test {

using CrossBridgeAI::AILogicCrossBridge;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

inline void LoadCrossBridge() {
    RegisterHudContent();
    RegisterGlassBridgeContent();
    // ASSERT_TRUE returns from the enclosing function on failure, so it needs a function that
    // returns void, and it leaves only this one, not the test that called it.
    ASSERT_TRUE(ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::CrossBridge)));
}

// The decisions and the chat, with the frame they came in.
class BusLog {
public:
    struct Decision {
        bool win;
        long long frame;
    };
    BusLog() {
        EventCenter::AddListener(EGameEvent::StageComplete, this, &BusLog::OnStageComplete);
        EventCenter::AddListener(EGameEvent::ShowResultUI, this, &BusLog::OnShowResult);
        EventCenter::AddListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this, &BusLog::OnChat);
    }
    // The bus was given this object's address, so each listener added in the constructor has to be
    // removed here, or a later event would call a dead object.
    ~BusLog() {
        EventCenter::RemoveListener(EGameEvent::StageComplete, this, &BusLog::OnStageComplete);
        EventCenter::RemoveListener(EGameEvent::ShowResultUI, this, &BusLog::OnShowResult);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this, &BusLog::OnChat);
    }
    // A copy would never have been registered under its own address, yet its destructor would try
    // to remove it.
    BusLog(const BusLog&) = delete;
    BusLog& operator=(const BusLog&) = delete;

    std::vector<Decision> stageCompletes, resultAsks;
    std::vector<std::string> chat;
    // Runs parallel to chat: entry i is the frame in which line i arrived.
    std::vector<long long> chatFrames;

    int Lines(const std::string& text) const {
        int n = 0;
        for (const std::string& line : chat) n += line == text;
        return n;
    }

private:
    void OnStageComplete(bool win) { stageCompletes.push_back({win, ko::Time::frameCount()}); }
    void OnShowResult(bool win) { resultAsks.push_back({win, ko::Time::frameCount()}); }
    void OnChat(const ChatMessageArgs& m) {
        chat.push_back(m.msgInfo);
        chatFrames.push_back(ko::Time::frameCount());
    }
};

class GlassBridgeTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the store is closed while the engine
    // still exists.
    ~GlassBridgeTest() override { ko::Prefs::Close(); }

    // Running out of time records a failure but doesn't stop the test; the result tells the caller
    // whether the condition was met.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 90) {
        ::testing::AssertionResult reached = test_support::StepUntil(engine, done, maxSeconds);
        EXPECT_TRUE(reached);
        return reached;
    }
    void Load(unsigned seed = 1) {
        // Seeding comes before the load, so that random draws made while the scene loads follow
        // the seed too.
        test_support::SeedMatch(seed);
        LoadCrossBridge();
    }
    // Lets the lobby fill and the countdown run, up to the frame of the start.
    void StepToStart() {
        // The controller is tested for null first, because stepping may begin before it exists.
        StepUntil([] { return GameUIController::Instance && GameUIController::Instance->isStartGame; }, 30);
    }

    FakePlayerManager& Sim() { return *FakePlayerManager::Instance; }
    PlayerInfo& Me() { return *FakePlayerManager::Instance->MyPlayerInfo(); }
    CrossBridgeStageLogic& Bridge() { return *CrossBridgeStageLogic::instance; }
    CrossBridgePlayerLogic& Jumper() { return *CrossBridgePlayerLogic::instance; }
    CrossBridgeDIrControl& Buttons() { return *ko::GameObject::FindObjectOfType<CrossBridgeDIrControl>(); }
    GameUIController& Hud() { return *GameUIController::Instance; }
    std::vector<AILogicCrossBridge*> Jumpers() {
        return ko::GameObject::FindObjectsOfType<AILogicCrossBridge>();
    }

    // Panels lie in one list, two to a row: row 3, side 1 is index 7.
    BridgeItem& Panel(int row, int side) { return *Bridge().Panel(row * 2 + side); }
    // Looks at side 0 only and relies on a row having exactly one tempered panel.
    int SafeSide(int row) { return Panel(row, 0).type == GlassType::Tempering ? 0 : 1; }

    // Presses a jump button as a finger would.
    void Press(int side) {
        ko::Button* button = side == 0 ? Buttons().leftBtn.get() : Buttons().rightBtn.get();
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->Click());
    }
    // Presses and waits out the jump and the landing.
    void JumpAndLand(int side) {
        Press(side);
        StepUntil([this] { return !Jumper().IsJumping(); }, 2);
        // IsJumping turning false ends the jump only; the landing gets these further 0.2 seconds.
        engine.StepSeconds(0.2f);
    }

    ko::Engine engine;
    // Members are initialised in the order they are declared, and this one exists for its side
    // effect: the engine is prepared after it is built and before bus adds its listeners.
    // Destruction runs in reverse, so bus lets go first.
    bool prepared_ = (test_support::PrepareMatchEngine(engine), true);
    BusLog bus;
};

}  // namespace glass_bridge_test
