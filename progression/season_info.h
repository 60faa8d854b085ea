#pragma once
// A season: six levels of fixed modes, played in order, with a shrinking count of contestants
// still alive. Its position is persisted so that a season continues after a restart.
#include <array>

#include "core/game_mode.h"

class SeasonInfo {
public:
    using SeasonModes = std::array<GameMode, 6>;

    SeasonInfo();

    int season = 1;      // 1-based
    int lvInSeason = 1;  // 1 .. MaxLvInSeason
    int MaxLvInSeason = 6;
    int DefaultAlivePlayerCount = 456;
    int alivePlayerCount = 456;
    GameMode curGameMode = GameMode::CandyChallenge;
    // Row r serves the seasons s with (s - 1) mod 20 = r - 1; column k is the mode of level k + 1.
    std::array<SeasonModes, 20> gameModesReference;

    bool IsNewSeason() const { return lvInSeason == 1; }

    // The saved position (season 1, level 1, 456 alive on a fresh install). A saved level
    // outside 1..MaxLvInSeason is repaired to the season's start and stored.
    static SeasonInfo LoadSeasonData();
    // Stores the position and makes it durable at once.
    void SaveData() const;
    // The mode of level `lv` of this season (fixed, despite the name). A level outside the
    // season logs an error and falls back to the candy challenge.
    GameMode GetRandomMode(int lv) const;
};
