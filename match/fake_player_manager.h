#pragma once
// The match simulator of a mode's scene: fills the lobby with the local player and simulated
// opponents, runs the countdown, starts the mode's progress simulation and keeps the ranking.
// It owns the participant records; everybody else holds pointers to them. Destroying it
// stops every routine it started, so nothing of an old match is broadcast afterwards.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/fake_game_state.h"
#include "core/game_mode.h"
#include "core/player_enums.h"
#include "match/match_outcome.h"
#include "match/player_info.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class FakePlayerManager : public ko::Component {
public:
    // The simulator of the current scene; null when there is none.
    static inline FakePlayerManager* Instance = nullptr;

    GameMode mode = GameMode::CandyChallenge;  // set by the scene content
    FakeGameState gameState = FakeGameState::None;
    int joinedPlayerCount = 0;
    // A scene setting: opponents play under human names (match/nick_names.h) instead of the
    // numbered "P1" .. "P999".
    bool humanNickNames = false;
    // The local player's outcome, once decided (match/match_outcome.h); the game time of
    // the start of play, or -1 before it.
    std::optional<MatchOutcome> outcome;
    double playStartedAt = -1;

    // Every participant; after each sort the order is the ranking (index 0 = first place).
    const std::vector<PlayerInfo*>& PlayerInfos() const { return playerInfos; }
    PlayerInfo* MyPlayerInfo() const { return myPlayerInfo; }
    // 1-based place of the local player; 0 before the lobby has created it.
    int MyRank() const;
    int MaxPlayerCount() const;
    float ModeTimeCount() const;

    // Stores the match-length factor and fills the lobby. The local player's arrival is
    // broadcast before this returns; the rest follow over the next frames. A lobby runs
    // once per simulator: a second call only changes the factor.
    void RunPlayerJoinSimultor(float difficulty);
    // Starts the mode's progress simulation, once per simulator.
    void RunModeProgressSimulator();
    // Sorts into ranking order and broadcasts eGameEvent_RankInfoUpdate: survivors first,
    // then those still in play, then the eliminated; within each, more progress first, then
    // the earlier finisher.
    void SortPlayerRank();
    // With `state` InChallenge the progress is set (clamped) and the state kept; with Win or
    // Lose the state is set and `progress` ignored. Neither sorts nor broadcasts.
    void UpdateMinePlayerInfo(float progress, PlayerProgressState state);
    void UpdateFakePlayerInfo(int id, float progress, PlayerProgressState state);

    void RunBaseModeProgressSimulator(float roundTimeCount, float failChkDeltaTime,
                                      float failChkStartPercent);
    // Every opponent has a few lives that elimination checks take away; a check it passes
    // makes it a survivor (match/lives_mode_progress_sim.cpp).
    struct LivesRule {
        int lives;                   // per participant
        float intervalStartPercent;  // interval drawn from [p × span, span]
        bool eliminateAtTimeOver;    // whether those still in play lose at the time-out
        float span = 0;              // the checks' longest interval; 0: T / lives
    };
    void RunLivesModeProgressSimulator(float roundTimeCount, LivesRule rule);

    // For a mode's own simulation, started with StartCoroutine (see the rows' `simulation`).
    // The beat every simulator keeps: every half second of the round, `step` runs for each
    // simulated participant still in play (none when empty) and the ranking is sorted; at
    // the end of the round, the time-out.
    using PeriodStep = std::function<void(PlayerInfo& info, float timer)>;
    ko::Routine DoPeriods(float roundTimeCount, PeriodStep step, bool eliminateAtTimeOver);
    static bool IsSimulatedInPlay(const PlayerInfo& info);
    // A chat line about `info` ("Common_Survived", "Common_Fail").
    void Announce(std::string_view key, const PlayerInfo& info);
    // The time-out: state, broadcast, optionally every simulated participant still in play
    // eliminated without announcement, then a last sort.
    void FinishTimeOver(bool eliminateRemaining);

    void Awake() override;
    void OnDestroy() override;

private:
    ko::Routine DoPlayerJoinSim(int playerCount);

    ko::Routine DoBaseModeProgressSim(float roundTimeCount, float failChkDeltaTime,
                                      float failChkStartPercent);
    ko::Routine DoLivesModeProgressSim(float roundTimeCount, LivesRule rule);

    static void Apply(PlayerInfo& info, float progress, PlayerProgressState state);

    std::vector<std::unique_ptr<PlayerInfo>> records;  // ownership, in joining order
    std::vector<PlayerInfo*> playerInfos;              // ranking order
    PlayerInfo* myPlayerInfo = nullptr;
    bool isSimulatorRunning = false;
    float difficulty = 1;
};
