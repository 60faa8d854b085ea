/*
 * Turns a match's events into time-stamped text lines and keeps its first decision as the result.
 * The constructor subscribes the handlers to EventCenter, and they write to the caller's stream,
 * which must outlive the feed. Stamps count from startedAt_, which the local player's arrival or
 * Reset sets. The decision is only stored, so the caller chooses when PrintResult writes it.
 */
#include "app/match_feed.h"

#include <cmath>
#include <cstdio>

#include "core/event_center.h"
#include "match/chat_message_args.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "platform/engine/engine.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

MatchFeed::MatchFeed(std::ostream& out) : out_(out) {
    EventCenter::AddListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this, &MatchFeed::OnChat);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartCountdown, this, &MatchFeed::OnCountdown);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &MatchFeed::OnStart);
    EventCenter::AddListener(EGameEvent::eGameEvent_EnterNewPlayer, this, &MatchFeed::OnArrival);
    EventCenter::AddListener(EGameEvent::StageComplete, this, &MatchFeed::OnDecision);
}

MatchFeed::~MatchFeed() {
    // Keep this list matched to the constructor's: each registration was made with this object's
    // address.
    EventCenter::RemoveListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this, &MatchFeed::OnChat);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartCountdown, this, &MatchFeed::OnCountdown);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &MatchFeed::OnStart);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_EnterNewPlayer, this, &MatchFeed::OnArrival);
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &MatchFeed::OnDecision);
}

std::string MatchFeed::Stamp() const {
    double t = std::max(0.0, ko::Time::timeAsDouble() - startedAt_);
    // Rounding to whole tenths before splitting lets a carry reach the minutes: 59.96 s becomes
    // 600 tenths and prints as [01:00.0].
    long long tenths = std::llround(t * 10);
    char text[64];
    std::snprintf(text, sizeof text, "[%02lld:%02lld.%lld] ", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

void MatchFeed::OnChat(const ChatMessageArgs& msg) {
    out_ << Stamp() << msg.msgInfo << '\n';
}

void MatchFeed::OnCountdown(int seconds) {
    out_ << Stamp() << "countdown:";
    for (int s = seconds; s > 0; --s) out_ << ' ' << s;
    out_ << '\n';
}

void MatchFeed::OnStart() {
    out_ << Stamp() << "go!\n";
}

// The local player arrives first: a match's clock starts with its lobby.
void MatchFeed::OnArrival(bool isMine, const std::string& /*nickName*/) {
    if (isMine) startedAt_ = ko::Time::timeAsDouble();
}

void MatchFeed::OnDecision(bool win) {
    // The first decision stands until Reset; later ones are ignored.
    if (result_) return;
    MatchResult r;
    r.win = win;
    // A recorded outcome overrides the event's flag. Without one the flag stays and the simulation
    // supplies rank and player count; with neither, the line ends in "rank 0/0".
    if (const MatchOutcome* outcome = CurrentOutcome()) {
        r.win = outcome->win;
        r.rank = outcome->rank;
        r.players = outcome->players;
    } else if (FakePlayerManager* sim = FakePlayerManager::Instance) {
        r.rank = sim->MyRank();
        r.players = sim->MaxPlayerCount();
    }
    result_ = r;
}

void MatchFeed::PrintResult() const {
    if (result_) out_ << ResultLine(*result_) << '\n';  // the match's last line, unstamped
}

void MatchFeed::Reset() {
    // Unless this is cleared, OnDecision drops the next match's result.
    result_.reset();
    startedAt_ = ko::Time::timeAsDouble();
}

std::string MatchFeed::ResultLine(const MatchResult& r) {
    return std::string("result: ") + (r.win ? "win" : "loss") + " rank " + std::to_string(r.rank) + "/" +
           std::to_string(r.players);
}
