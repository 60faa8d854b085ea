#include "match/match_outcome.h"

#include <algorithm>

#include "core/event_center.h"
#include "core/user_data_controller.h"
#include "match/chat_line.h"
#include "match/chat_message_args.h"
#include "match/fake_player_manager.h"
#include "platform/engine/time.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

std::string_view CauseTextKey(OutcomeCause cause) {
    switch (cause) {
        case OutcomeCause::Finished:
            return {};
        case OutcomeCause::CaughtMoving:
            return "Result_Cause_Moved";
        case OutcomeCause::Fell:
            return "Result_Cause_Fell";
        case OutcomeCause::TimeUp:
            return "Result_Cause_TimeUp";
        case OutcomeCause::WrongAnswer:
            return "Result_Cause_Wrong";
        case OutcomeCause::NoAnswer:
            return "Result_Cause_Late";
        case OutcomeCause::PulledOver:
            return "Result_Cause_PulledOver";
        case OutcomeCause::CandyBroke:
            return "Result_Cause_CandyBroke";
        case OutcomeCause::MissedHole:
            return "Result_Cause_MissedHole";
        case OutcomeCause::CardNotFlipped:
            return "Result_Cause_CardNotFlipped";
        case OutcomeCause::WrongOrder:
            return "Result_Cause_WrongOrder";
        case OutcomeCause::HeardByGuard:
            return "Result_Cause_Heard";
        case OutcomeCause::StruckDown:
            return "Result_Cause_StruckDown";
        case OutcomeCause::Forfeit:
            return "Result_Cause_Forfeit";
        case OutcomeCause::ShortOfRival:
            return "Result_Cause_ShortOfRival";
        case OutcomeCause::OutOfStrength:
            return "Result_Cause_OutOfStrength";
    }
    return {};
}

namespace {

void SetRecord(bool win, PlayerInfo& me) {
    if (win) me.UpdateProgress(1.0f);
    me.state = win ? PlayerProgressState::Win : PlayerProgressState::Lose;
    EventCenter::Broadcast(EGameEvent::eGameEvent_ReceiveNewChatMsg,
                           ChatMessageArgs(ChatLineAbout(win ? "Common_Survived" : "Common_Fail", me)));
}

// What the decision changes in the saved data: one more match played and, where a simulator
// plays the field, the streak its skill follows.
void Record(bool win) {
    UserDataController::SetPlayCount();
    FakePlayerManager* sim = FakePlayerManager::Instance;
    if (!sim) return;
    if (win) {
        UserDataController::AddWinCountForAI(sim->mode);
    } else {
        UserDataController::ResetWinCountForAI(sim->mode);
    }
}

void Broadcast(bool win) {
    Record(win);
    EventCenter::Broadcast(EGameEvent::StageComplete, win);
    // The result screen's own event goes with it, once, for whoever waits on the screen.
    EventCenter::Broadcast(EGameEvent::ShowResultUI, win);
    // Phones end apps by killing them: what the decision changed (the match count, the
    // streak, the season, a level) is committed now, not at a normal quit.
    UserDataController::SaveAllData();
}

// A match without a simulator (a bare stage): the record is all there is.
bool Announce(bool win, PlayerInfo& me) {
    SetRecord(win, me);
    EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
    Broadcast(win);
    return true;
}

}  // namespace

bool DecideMatch(bool win, OutcomeCause cause, PlayerInfo* record) {
    FakePlayerManager* sim = FakePlayerManager::Instance;
    PlayerInfo* me = record ? record : sim ? sim->MyPlayerInfo() : nullptr;
    if (!sim) return me && me->state == PlayerProgressState::InChallenge && Announce(win, *me);
    if (sim->outcome) return false;
    MatchOutcome outcome;
    outcome.win = win;
    outcome.cause = win ? OutcomeCause::Finished : cause;
    outcome.players = sim->MaxPlayerCount();
    if (sim->playStartedAt >= 0)
        outcome.gameTime = static_cast<float>(std::max(0.0, ko::Time::timeAsDouble() - sim->playStartedAt));
    // Held from here on: whatever a listener below does, a second decision finds it.
    sim->outcome = outcome;

    if (me) SetRecord(win, *me);
    sim->SortPlayerRank();
    sim->outcome->rank = sim->MyRank();
    if (me) EventCenter::Broadcast(EGameEvent::eGameEvent_UpdateMyInfo);
    Broadcast(win);
    return true;
}

const MatchOutcome* CurrentOutcome() {
    FakePlayerManager* sim = FakePlayerManager::Instance;
    return sim && sim->outcome ? &*sim->outcome : nullptr;
}
