#pragma once
// A headless engine with the English texts, a fresh in-memory store and a clean bus, the
// input and UI systems a match uses, and a log of what the red light mode broadcasts.
#include <gtest/gtest.h>
#include "core/mode_table.h"

#include <functional>
#include <string>
#include <vector>

#include "content/hud/hud_content.h"
#include "core/event_center.h"
#include "core/game_util.h"
#include "core/localization/language_setting.h"
#include "match/chat_message_args.h"
#include "match/fake_player_manager.h"
#include "modes/red_light/cross_road_stage_manager.h"
#include "modes/red_light/player_logic.h"
#include "modes/red_light/red_light_content.h"
#include "modes/red_light/red_light_events.h"
#include "modes/red_light/teacher_logic.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/input/joystick.h"
#include "platform/render/render_system.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_state.h"
#include "tests/support/match_engine.h"

namespace red_light_test {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// Loads the red light scene as the home screen would.
inline void LoadCrossRoad() {
    RegisterHudContent();
    RegisterRedLightContent();
    // ASSERT_TRUE leaves only this helper. After a failed load the caller still runs on, with the
    // test already marked as failed.
    ASSERT_TRUE(ko::SceneManager::LoadScene(ModeTable::SceneName(GameMode::CrossRoad)));
}

// What the mode says on the bus, with the frame it said it in.
class BusLog {
public:
    // Frame and time are read while the listener runs, so two entries can be compared to the exact
    // frame.
    struct Entry {
        EGameEvent id;
        float value;  // a phase's length, or 1 / 0 for StageComplete's result
        long long frame;
        double time;
    };

    BusLog() {
        EventCenter::AddListener(EGameEvent::StageComplete, this, &BusLog::OnStageComplete);
        EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterWriting, this, &BusLog::OnWriting);
        EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterTurningToFront, this, &BusLog::OnFront);
        EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterMonitor, this, &BusLog::OnMonitor);
        EventCenter::AddListener(eGameEvent_Mode2CR_Teacher_EnterTurningToBack, this, &BusLog::OnBack);
        EventCenter::AddListener(EGameEvent::eGameEvent_TimeOver, this, &BusLog::OnTimeOver);
        EventCenter::AddListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this, &BusLog::OnChat);
    }
    ~BusLog() {
        EventCenter::RemoveListener(EGameEvent::StageComplete, this, &BusLog::OnStageComplete);
        EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterWriting, this, &BusLog::OnWriting);
        EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterTurningToFront, this, &BusLog::OnFront);
        EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterMonitor, this, &BusLog::OnMonitor);
        EventCenter::RemoveListener(eGameEvent_Mode2CR_Teacher_EnterTurningToBack, this, &BusLog::OnBack);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_TimeOver, this, &BusLog::OnTimeOver);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this, &BusLog::OnChat);
    }
    BusLog(const BusLog&) = delete;
    BusLog& operator=(const BusLog&) = delete;

    // Runs inside the time-out broadcast, before the mode's own listeners.
    std::function<void()> onTimeOver;

    std::vector<Entry> entries;
    std::vector<std::string> chat;

    std::vector<Entry> Of(EGameEvent id) const {
        std::vector<Entry> out;
        for (const Entry& e : entries)
            if (e.id == id) out.push_back(e);
        return out;
    }
    int Count(EGameEvent id) const { return static_cast<int>(Of(id).size()); }
    // The doll's phases in order: "W", "F", "M", "B".
    std::string Phases() const {
        std::string out;
        for (const Entry& e : entries) {
            if (e.id == eGameEvent_Mode2CR_Teacher_EnterWriting)
                out += 'W';
            else if (e.id == eGameEvent_Mode2CR_Teacher_EnterTurningToFront)
                out += 'F';
            else if (e.id == eGameEvent_Mode2CR_Teacher_EnterMonitor)
                out += 'M';
            else if (e.id == eGameEvent_Mode2CR_Teacher_EnterTurningToBack)
                out += 'B';
        }
        return out;
    }
    int ChatLinesContaining(const std::string& text) const {
        int n = 0;
        for (const std::string& line : chat) n += line.find(text) != std::string::npos;
        return n;
    }

private:
    void Add(EGameEvent id, float value) {
        entries.push_back({id, value, ko::Time::frameCount(), ko::Time::timeAsDouble()});
    }
    void OnStageComplete(bool win) { Add(EGameEvent::StageComplete, win ? 1.0f : 0.0f); }
    void OnWriting(float d) { Add(eGameEvent_Mode2CR_Teacher_EnterWriting, d); }
    void OnFront(float d) { Add(eGameEvent_Mode2CR_Teacher_EnterTurningToFront, d); }
    void OnMonitor(float d) { Add(eGameEvent_Mode2CR_Teacher_EnterMonitor, d); }
    void OnBack(float d) { Add(eGameEvent_Mode2CR_Teacher_EnterTurningToBack, d); }
    void OnTimeOver() {
        Add(EGameEvent::eGameEvent_TimeOver, 0);
        if (onTimeOver) onTimeOver();
    }
    void OnChat(const ChatMessageArgs& m) { chat.push_back(m.msgInfo); }
};

class RedLightTest : public ::testing::Test {
protected:
    RedLightTest() = default;
    // This body runs before the members are destroyed, so the store closes while the engine still
    // exists.
    ~RedLightTest() override { ko::Prefs::Close(); }

    // Steps frames until `done` holds; fails after `maxSeconds` of game time.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 120) {
        ::testing::AssertionResult reached = test_support::StepUntil(engine, done, maxSeconds);
        // A timeout marks the test as failed but does not stop it. Callers that cannot go on must
        // look at the returned value.
        EXPECT_TRUE(reached);
        return reached;
    }

    ko::InputSystem& input() { return engine.GetSystem<ko::InputSystem>(); }

    // Members are built in the order declared, and these three depend on it: engine, its
    // preparation, then the log.
    ko::Engine engine;
    // The comma expression makes the call and yields true. The flag exists only to run the
    // preparation between its two neighbours.
    bool prepared_ = (test_support::PrepareMatchEngine(engine), true);
    BusLog bus;  // listens before any scene component does
};

// A loaded red light match.
class RedLightSceneTest : public RedLightTest {
protected:
    // Press, move and release must name the same finger, or the release would not end the press.
    static constexpr int kFinger = 3;

    void Load(unsigned seed = 1) {
        // Seeding comes before the load, so random choices made while the scene loads already
        // follow the seed.
        test_support::SeedMatch(seed);
        LoadCrossRoad();
    }
    FakePlayerManager& Sim() { return *FakePlayerManager::Instance; }
    PlayerInfo& Me() { return *FakePlayerManager::Instance->MyPlayerInfo(); }
    TeacherLogic& Doll() { return *ko::GameObject::FindObjectOfType<TeacherLogic>(); }
    PlayerLogic& Runner() { return *ko::GameObject::FindObjectOfType<PlayerLogic>(); }
    ko::Joystick& Stick() { return *ko::GameObject::FindObjectOfType<ko::Joystick>(); }

    // Lets the lobby fill and the countdown run, up to the frame of the start.
    void StepToStart() {
        StepUntil(
            [] {
                // The simulator may not exist in the first frames, hence the null test before its
                // state is read.
                return FakePlayerManager::Instance &&
                       FakePlayerManager::Instance->gameState == FakeGameState::Running;
            },
            30);
    }
    // A finger down on the stick and pushed straight up, as a player would.
    void HoldStick() {
        // The move is one full radius from the centre. With a centre of (100, 100) and a radius of
        // 50, the finger ends at (100, 150).
        ko::Vector2 at = Stick().area().center();
        input().InjectFingerDown(kFinger, at);
        input().InjectFingerMove(kFinger, at + ko::Vector2(0, Stick().radius));
    }
    void ReleaseStick() { input().InjectFingerUp(kFinger); }
};

}  // namespace red_light_test
