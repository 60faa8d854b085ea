/*
 * Gives match tests an engine with clean global state, and a probe that turns bus events into
 * plain lists and counters. A test creates the probe before the events it cares about, since only
 * broadcasts made while it is subscribed are recorded, then makes a simulator, steps frames until
 * a condition holds and compares the records. Entries carry the game time or the number of rank
 * updates seen so far, which lets tests check order and timing from outside the simulator.
 */
#pragma once
// A headless engine with the English texts, a fresh in-memory store and a clean bus, plus a
// listener that records what a HUD and a chat feed would see.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "match/chat_message_args.h"
#include "match/fake_player_manager.h"
#include "modes/tug_war/tug_war_events.h"
#include "platform/engine/engine.h"
#include "platform/store/prefs.h"
#include "tests/support/game_state.h"

namespace match_test {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// Game time, the same clock that stamps every record, so differences between records do not depend
// on how fast the test runs.
inline double Now() {
    return ko::Time::timeAsDouble();
}

class MatchTest : public ::testing::Test {
protected:
    MatchTest() {
        engine.rethrowExceptions = true;
        test_support::FreshGameState();
    }
    ~MatchTest() override {
        // The event table is shared by the whole process, so a listener left in it would carry
        // over into the next test.
        EventCenter::mEventTable().clear();
        ko::Prefs::Close();
    }

    FakePlayerManager& MakeSimulator(GameMode mode) {
        auto& sim = ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
        // Set after the component is added but before any frame is stepped.
        sim.mode = mode;
        return sim;
    }

    // Steps frames until `done` holds; fails the test after `maxSeconds` of game time.
    void StepUntil(const std::function<bool()>& done, float maxSeconds = 200) {
        // A fatal assertion leaves only this method; the calling test goes on unless it checks for
        // the failure itself.
        ASSERT_TRUE(test_support::StepUntil(engine, done, maxSeconds));
    }

    ko::Engine engine;
};

// Listens on the bus as the HUD, the chat feed and a stage controller would.
class MatchProbe {
public:
    struct Arrival {
        bool isMine;
        std::string nickName;
        double time;
    };
    struct Line {
        std::string text;
        double time;
        int period;  // rank updates seen before the line
    };

    // Every subscription here needs its counterpart in the destructor, with the same event and
    // method.
    MatchProbe() {
        EventCenter::AddListener(EGameEvent::eGameEvent_EnterNewPlayer, this, &MatchProbe::OnEnterNewPlayer);
        EventCenter::AddListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this, &MatchProbe::OnChat);
        EventCenter::AddListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                                 &MatchProbe::OnWithInfo);
        EventCenter::AddListener(EGameEvent::eGameEvent_StartCountdown, this, &MatchProbe::OnCountdown);
        EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &MatchProbe::OnStartGame);
        EventCenter::AddListener(EGameEvent::eGameEvent_RankInfoUpdate, this, &MatchProbe::OnRankInfoUpdate);
        EventCenter::AddListener(EGameEvent::eGameEvent_TimeOver, this, &MatchProbe::OnTimeOver);
        EventCenter::AddListener(eGameEvent_Mode4TW_MoveToTeamOne, this, &MatchProbe::OnTeamOne);
        EventCenter::AddListener(eGameEvent_Mode4TW_MoveToTeamTwo, this, &MatchProbe::OnTeamTwo);
    }
    // Without these removals the bus would keep calling a probe that no longer exists.
    ~MatchProbe() {
        EventCenter::RemoveListener(EGameEvent::eGameEvent_EnterNewPlayer, this,
                                    &MatchProbe::OnEnterNewPlayer);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this, &MatchProbe::OnChat);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, this,
                                    &MatchProbe::OnWithInfo);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_StartCountdown, this, &MatchProbe::OnCountdown);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &MatchProbe::OnStartGame);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_RankInfoUpdate, this,
                                    &MatchProbe::OnRankInfoUpdate);
        EventCenter::RemoveListener(EGameEvent::eGameEvent_TimeOver, this, &MatchProbe::OnTimeOver);
        EventCenter::RemoveListener(eGameEvent_Mode4TW_MoveToTeamOne, this, &MatchProbe::OnTeamOne);
        EventCenter::RemoveListener(eGameEvent_Mode4TW_MoveToTeamTwo, this, &MatchProbe::OnTeamTwo);
    }
    // The bus knows a probe by its address: a copy would receive nothing, yet its destructor would
    // remove listeners it never added.
    MatchProbe(const MatchProbe&) = delete;
    MatchProbe& operator=(const MatchProbe&) = delete;

    // Gives every arriving record the name "Opp<id>" so announcements name one participant.
    bool renameOnArrival = false;
    // Runs inside the start broadcast, before the progress simulation starts.
    std::function<void()> onStartGame;

    std::vector<Arrival> arrivals;
    // Borrowed pointers, not copies: they show later changes to a record and are good only while
    // its owner keeps it.
    std::vector<PlayerInfo*> records;
    std::vector<Line> chat;
    std::vector<int> countdowns;
    // -1 means not seen yet; afterwards it holds the time of the latest countdown event.
    double countdownTime = -1;
    int startCount = 0;
    double startTime = -1;
    int rankUpdates = 0;
    int timeOvers = 0;
    double timeOverTime = -1;
    // The period of each move, counted from 1.
    std::vector<int> teamOneAtPeriod;
    std::vector<int> teamTwoAtPeriod;

    // Lines after the lobby, e.g. "Opp3 survived".
    std::vector<Line> Announcements() const {
        std::vector<Line> out;
        // Lobby lines are told apart by their English wording, so this works only with the English
        // texts loaded.
        for (const Line& l : chat)
            if (l.text.find(" joined the game") == std::string::npos) out.push_back(l);
        return out;
    }

private:
    void OnEnterNewPlayer(bool isMine, const std::string& nickName) {
        arrivals.push_back({isMine, nickName, Now()});
    }
    void OnChat(const ChatMessageArgs& args) { chat.push_back({args.msgInfo, Now(), rankUpdates}); }
    void OnWithInfo(PlayerInfo* info) {
        records.push_back(info);
        // Writes into the sender's own record, so id 3 becomes "Opp3" for whatever reads that
        // record later; names already stored in `arrivals` stay as they were.
        if (renameOnArrival) info->nickName = "Opp" + std::to_string(info->id);
    }
    void OnCountdown(int seconds) {
        countdowns.push_back(seconds);
        countdownTime = Now();
    }
    void OnStartGame() {
        ++startCount;
        startTime = Now();
        // Runs last, so the callback already sees the new startCount and startTime. The test for
        // emptiness matters because calling an empty std::function throws.
        if (onStartGame) onStartGame();
    }
    void OnRankInfoUpdate() { ++rankUpdates; }
    void OnTimeOver() {
        ++timeOvers;
        timeOverTime = Now();
    }
    // A rank update closes a period, so a move before the first update belongs to period 1 and one
    // after two updates to period 3.
    void OnTeamOne() { teamOneAtPeriod.push_back(rankUpdates + 1); }
    void OnTeamTwo() { teamTwoAtPeriod.push_back(rankUpdates + 1); }
};

}  // namespace match_test
