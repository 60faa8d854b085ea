/*
 * Lets tests play the tug of war through its real scene. The constructor prepares the engine,
 * registers the content and creates the haptics object before the scene exists. Load then opens
 * the scene and attaches a new BusLog, so it has to run before StepUntilStart or any look at the
 * log. After that a test steps frames, broadcasts events or moves the line through Stage(), and
 * reads the outcome from the log, Team and the stage.
 */
#pragma once
// The tug-of-war scene loaded headless on a portrait screen, with the English texts, a clean
// bus, a haptics controller and a log of the decisions and chat lines on the bus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/game_util.h"
#include "core/mode_table.h"
#include "match/chat_message_args.h"
#include "match/fake_player_manager.h"
#include "modes/tug_war/tug_war_content.h"
#include "modes/tug_war/tug_war_fake_player_logic.h"
#include "modes/tug_war/tug_war_player_logic.h"
#include "modes/tug_war/tug_war_stage_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/device/haptics_backend.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "services/haptics/vibrate_controller.h"
#include "tests/support/game_state.h"
#include "tests/support/match_engine.h"
#include "ui/game_ui_controller.h"

namespace tug_war_test {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

class BusLog {
public:
    BusLog() {
        EventCenter::AddListener(EGameEvent::StageComplete, this, &BusLog::OnComplete);
        EventCenter::AddListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this, &BusLog::OnChat);
        EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &BusLog::OnStart);
    }
    ~BusLog() {
        EventCenter::RemoveListener(EGameEvent::StageComplete, this, &BusLog::OnComplete);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this, &BusLog::OnChat);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &BusLog::OnStart);
    }
    // The bus knows a log by its address, so a copy would receive nothing and its destructor would
    // remove listeners it never added.
    BusLog(const BusLog&) = delete;
    BusLog& operator=(const BusLog&) = delete;

    std::vector<bool> results;
    // Runs parallel to results: entry i is the frame in which results[i] arrived.
    std::vector<long long> resultFrames;
    std::vector<std::string> chat;
    bool started = false;

    int ChatContaining(const std::string& part) const {
        int n = 0;
        // Adds one per matching line, however often the part occurs in it.
        for (const auto& line : chat) n += line.find(part) != std::string::npos;
        return n;
    }

private:
    void OnComplete(bool isWin) {
        results.push_back(isWin);
        resultFrames.push_back(ko::Time::frameCount());
    }
    void OnChat(const ChatMessageArgs& message) { chat.push_back(message.msgInfo); }
    void OnStart() { started = true; }
};

class TugWarTest : public ::testing::Test {
protected:
    TugWarTest() {
        test_support::PrepareMatchEngine(engine, 1080, 1920);
        ko::Haptics::SetSupportedOverride(true);
        test_support::SeedMatch(7);
        ko::sounds::RegisterAll();
        ko::GameObject& device = ko::GameObject::Create("VibrateController");
        // Created before Load, so it has to survive the scene change.
        ko::GameObject::DontDestroyOnLoad(device);
        device.AddComponent<VibrateController>();
        RegisterHudContent();
        RegisterTugWarContent();
    }
    ~TugWarTest() override {
        ko::Haptics::SetSupportedOverride(std::nullopt);
        ko::Prefs::Close();
    }

    void Load() {
        ASSERT_TRUE(ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::TugWar)));
        // Replacing the log gives each Load in a looping test empty results and started back at
        // false. Events broadcast during the load itself are not recorded.
        log = std::make_unique<BusLog>();
    }
    void StepUntil(const std::function<bool()>& done, float maxSeconds = 80) {
        ASSERT_TRUE(test_support::StepUntil(engine, done, maxSeconds));
    }
    void StepUntilStart() {
        StepUntil([&] { return log->started; });
    }

    static TugWarStageManager& Stage() { return *TugWarStageManager::instance; }
    static float LineZ() { return Stage().lineTrans->position().z; }
    // Every puller of `team` in the scene, on the rope or fallen.
    static std::vector<TugWarCharacterLogic*> Team(PlayerTeam team) {
        // Searches by type, not among the children of the line, because a fallen puller no longer
        // has the line as its parent.
        std::vector<TugWarCharacterLogic*> out;
        for (auto* logic : ko::GameObject::FindObjectsOfType<TugWarCharacterLogic>())
            if (logic->playerInfo && logic->playerInfo->team == team) out.push_back(logic);
        return out;
    }

    ko::Engine engine;
    // Declared after the engine so that it is destroyed first and unhooks its listeners while the
    // engine still exists.
    std::unique_ptr<BusLog> log;
};

}  // namespace tug_war_test
