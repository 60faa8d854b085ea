#pragma once
// One participant of a match: identity, progress, standing and the skill figures that decide
// how well a simulated participant plays. The match simulator owns the records; stage
// controllers, characters and the HUD hold pointers to them and update them in place.
#include <limits>
#include <string>

#include "core/game_mode.h"
#include "core/listener_type_name.h"
#include "core/player_enums.h"

class PlayerInfo {
public:
    // Draws the skill figures; opponents are strengthened by the local player's recent win
    // streak in `gameMode` (in the tug of war only the opposing team Two).
    PlayerInfo(int id, GameMode gameMode, PlayerTeam team);

    int id = 0;  // 0 is the local player; simulated participants count up in joining order
    std::string nickName;
    float progress = 0;  // 0 .. 1; 1 is finished
    PlayerProgressState state = PlayerProgressState::InChallenge;
    bool isMine = false;
    float intelligence = 0;  // 10 .. 100
    float avgIntelligence = 50;
    float efficiency = 0;  // 0.5 .. 1.5, from intelligence
    float faultRate = 0;   // chance that a fault check fails
    float failRate = 0;    // chance that an elimination check eliminates
    // Simulated match time at which the participant finished; the largest float until then.
    float winTimeCost = std::numeric_limits<float>::max();
    PlayerTeam team = PlayerTeam::None;

    // Stores `newProgress` clamped to [0, 1]; a NaN leaves the progress as it was.
    void UpdateProgress(float newProgress);

    bool IsWin() const { return progress >= 1; }
    // Each call is one check with a fresh draw from the engine's random source.
    bool IsLose() const;
    bool IsFault() const;

    float CalcEfficiency(GameMode gameMode) const;
    float CalcFaultRate(GameMode gameMode) const;
    float CalcFailRate(GameMode gameMode) const;

    // "P" and a number from 1 to 999 ("P7", "P512"); names may repeat within a match.
    static std::string GetRandonNickName();
    static constexpr int kFirstNickNumber = 1;
    static constexpr int kLastNickNumber = 999;
};

// Listener types over a record read "Callback<PlayerInfo>" in the bus's messages.
template <>
struct Pellion::Game::Common::ListenerArgName<PlayerInfo*> {
    static std::string Get() { return "PlayerInfo"; }
};
