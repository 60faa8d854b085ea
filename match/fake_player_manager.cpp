/*
 * Drives a match from an empty lobby to the time-out: one coroutine adds the participants, counts
 * down and opens play, then the mode's table row picks the simulation that follows. `records` owns
 * the participants in joining order, while `playerInfos` points at the same objects and is
 * reordered by each sort, so an index into it is a rank and not an id. Simulations change records
 * in place and leave ordering and the ranking broadcast to SortPlayerRank. gameState marks the
 * current step and also keeps a second lobby from starting.
 */
#include "match/fake_player_manager.h"

#include <algorithm>
#include <cmath>

#include "core/event_center.h"
#include "core/game_mode_define.h"
#include "core/mode_table.h"
#include "match/chat_line.h"
#include "match/chat_message_args.h"
#include "match/nick_names.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// Bounds, in seconds, of the random pause after each arrival: ten participants take about 0.2 to 1
// second.
constexpr float kMinArrivalWait = 0.02f;
constexpr float kMaxArrivalWait = 0.1f;
constexpr int kCountdownSeconds = 3;
// Slightly longer than the announced kCountdownSeconds, so a listener counting down 3 seconds
// finishes before play starts.
constexpr float kCountdownWait = 3.2f;

// A progress the ranking can order: a NaN written by a mode ranks last instead of breaking
// the sort.
float RankedProgress(const PlayerInfo& info) {
    // -1 lies below the 0 to 1 range UpdateProgress keeps, so a NaN record falls behind even one
    // at 0 in its state group.
    return std::isnan(info.progress) ? -1.0f : info.progress;
}

// A loser never ranks above someone still in play or through, whatever the progress (all
// records of a mode may sit at 0, and an unstable sort would then put anyone first).
int StateGroup(const PlayerInfo& info) {
    switch (info.state) {
        case PlayerProgressState::Win:
            return 0;
        case PlayerProgressState::Lose:
            return 2;
        default:
            return 1;
    }
}

}  // namespace

void FakePlayerManager::Awake() {
    Instance = this;
    isSimulatorRunning = false;
}

void FakePlayerManager::OnDestroy() {
    // A newer simulator may already have taken Instance in its Awake; the old one must not clear
    // that pointer.
    if (Instance == this) Instance = nullptr;
    StopAllCoroutines();  // the lobby and any progress simulation end with the scene
}

int FakePlayerManager::MyRank() const {
    auto it = std::find(playerInfos.begin(), playerInfos.end(), myPlayerInfo);
    if (myPlayerInfo == nullptr || it == playerInfos.end()) return 0;
    return static_cast<int>(it - playerInfos.begin()) + 1;
}

int FakePlayerManager::MaxPlayerCount() const {
    return GameModeDefine::MaxPlayerCount(mode);
}

float FakePlayerManager::ModeTimeCount() const {
    // A table time of 60 with a factor of 1.5 gives a round of 90.
    return GameModeDefine::TimeCount(mode) * difficulty;
}

void FakePlayerManager::RunPlayerJoinSimultor(float newDifficulty) {
    // Stored even when the coroutine below turns the call away. A simulation already started keeps
    // the length it was given.
    difficulty = newDifficulty;
    StartCoroutine(DoPlayerJoinSim(MaxPlayerCount()));
}

ko::Routine FakePlayerManager::DoPlayerJoinSim(int playerCount) {
    // Must stay ahead of the clears: a repeated call would otherwise destroy records that others
    // still point to.
    if (gameState != FakeGameState::None) co_return;
    records.clear();
    playerInfos.clear();
    myPlayerInfo = nullptr;
    outcome.reset();
    playStartedAt = -1;
    joinedPlayerCount = 0;
    gameState = FakeGameState::WaitingPlayers;

    const ModeRow* row = ModeTable::Find(mode);
    const bool teams = row && row->simulation.teams;
    for (int id = 0; id < playerCount; ++id) {
        PlayerTeam team = PlayerTeam::None;
        // Teams alternate by id, so five participants split into 0, 2, 4 on One and 1, 3 on Two.
        if (teams) team = id % 2 == 1 ? PlayerTeam::Two : PlayerTeam::One;
        // Each record has its own allocation, so the pointers handed out stay valid when the
        // vector grows.
        records.push_back(std::make_unique<PlayerInfo>(id, mode, team));
        PlayerInfo* info = records.back().get();
        if (humanNickNames && !info->isMine) info->nickName = RandomHumanNickName();
        playerInfos.push_back(info);
        if (info->isMine) myPlayerInfo = info;
        ++joinedPlayerCount;

        // By now the newcomer is named, listed and counted, so listeners that look at the
        // simulator find it complete.
        EventCenter::Broadcast(EGameEvent::eGameEvent_EnterNewPlayer, info->isMine, info->nickName);
        Announce("Common_Join", *info);
        EventCenter::Broadcast(EGameEvent::eGameEvent_EnterNewPlayer_WithInfo, info);
        co_await ko::WaitForSeconds{ko::Random::Range(kMinArrivalWait, kMaxArrivalWait)};
    }

    gameState = FakeGameState::StartCountdown;
    EventCenter::Broadcast(EGameEvent::eGameEvent_StartCountdown, kCountdownSeconds);
    co_await ko::WaitForSeconds{kCountdownWait};

    gameState = FakeGameState::Running;
    // Set before the broadcast: DecideMatch measures game time from here, and a listener could
    // decide the match at once.
    playStartedAt = ko::Time::timeAsDouble();
    EventCenter::Broadcast(EGameEvent::eGameEvent_StartGame);
    RunModeProgressSimulator();
}

void FakePlayerManager::RunModeProgressSimulator() {
    if (isSimulatorRunning) return;
    // Set before the row is looked up, so a mode without a row is not tried again either.
    isSimulatorRunning = true;
    const float T = ModeTimeCount();
    const ModeRow* row = ModeTable::Find(mode);
    if (!row) return;  // no simulation: the match stays Running
    // In the generic case, T = 100 and a share of 0.5 put each opponent's single check between
    // 47.5 and 95.
    if (row->simulation.run)
        row->simulation.run(*this, T);
    else
        RunBaseModeProgressSimulator(T, 0.95f * T, row->simulation.baseFailShare);
}

void FakePlayerManager::RunBaseModeProgressSimulator(float roundTimeCount, float failChkDeltaTime,
                                                     float failChkStartPercent) {
    StartCoroutine(DoBaseModeProgressSim(roundTimeCount, failChkDeltaTime, failChkStartPercent));
}

void FakePlayerManager::RunLivesModeProgressSimulator(float roundTimeCount, LivesRule rule) {
    // The rule travels by value because the coroutine still reads it after this call has returned.
    StartCoroutine(DoLivesModeProgressSim(roundTimeCount, rule));
}

void FakePlayerManager::SortPlayerRank() {
    std::sort(playerInfos.begin(), playerInfos.end(), [](const PlayerInfo* a, const PlayerInfo* b) {
        int ga = StateGroup(*a), gb = StateGroup(*b);
        if (ga != gb) return ga < gb;
        float pa = RankedProgress(*a), pb = RankedProgress(*b);
        if (pa != pb) return pa > pb;
        // Unfinished participants hold the largest float and so follow those with a finish time.
        // Records equal on all three keys may come out in either order.
        return a->winTimeCost < b->winTimeCost;
    });
    // The decided rank is the player's for the rest of the match: the others sort around it.
    if (outcome && outcome->rank > 0 && myPlayerInfo) {
        // With a decided rank of 2, a player sorted into fourth place is taken out and put back at
        // index 1. During DecideMatch's own sort the rank is still 0, so this step is skipped and
        // the natural place becomes the decided one.
        auto at = std::find(playerInfos.begin(), playerInfos.end(), myPlayerInfo);
        if (at != playerInfos.end()) {
            playerInfos.erase(at);
            size_t index = std::min(static_cast<size_t>(outcome->rank - 1), playerInfos.size());
            playerInfos.insert(playerInfos.begin() + static_cast<std::ptrdiff_t>(index), myPlayerInfo);
        }
    }
    EventCenter::Broadcast(EGameEvent::eGameEvent_RankInfoUpdate);
}

// The caller's `state` says what it reports: InChallenge reports progress only (so nothing
// ever sets a decided record back to playing); Win or Lose reports the decision only.
void FakePlayerManager::Apply(PlayerInfo& info, float progress, PlayerProgressState state) {
    // Progress reported for an already eliminated record still counts and can move it within the
    // eliminated group.
    if (state == PlayerProgressState::InChallenge) {
        info.UpdateProgress(progress);
    } else if (info.state != state) {
        info.state = state;
    }
}

void FakePlayerManager::UpdateMinePlayerInfo(float progress, PlayerProgressState state) {
    if (myPlayerInfo) Apply(*myPlayerInfo, progress, state);
}

void FakePlayerManager::UpdateFakePlayerInfo(int id, float progress, PlayerProgressState state) {
    // Looked up by id because sorting changes positions; an unknown id is ignored.
    auto it = std::find_if(playerInfos.begin(), playerInfos.end(),
                           [&](const PlayerInfo* p) { return p->id == id; });
    if (it != playerInfos.end()) Apply(**it, progress, state);
}

bool FakePlayerManager::IsSimulatedInPlay(const PlayerInfo& info) {
    // Leaving out the local player keeps the period steps and the time-out from deciding its
    // match; DecideMatch does that.
    return !info.isMine && info.state == PlayerProgressState::InChallenge;
}

void FakePlayerManager::Announce(std::string_view key, const PlayerInfo& info) {
    EventCenter::Broadcast(EGameEvent::eGameEvent_ReceiveNewChatMsg,
                           ChatMessageArgs(ChatLineAbout(key, info)));
}

void FakePlayerManager::FinishTimeOver(bool eliminateRemaining) {
    gameState = FakeGameState::TimeOver;
    EventCenter::Broadcast(EGameEvent::eGameEvent_TimeOver);
    // Runs after the broadcast, so a participant that a listener has just decided keeps that
    // result.
    if (eliminateRemaining) {
        for (PlayerInfo* info : std::vector<PlayerInfo*>(playerInfos))
            if (IsSimulatedInPlay(*info)) info->state = PlayerProgressState::Lose;
    }
    // Moves those just eliminated below the survivors and publishes the final order.
    SortPlayerRank();
}
