#pragma once
// The mini-game modes. The number is the mode's identity everywhere: lookups, persisted
// per-mode keys and season lists.
#include <cstdint>

enum class GameMode : std::int32_t {
    CandyChallenge = 1,
    CrossRoad = 2,
    CrossBridge = 3,
    TugWar = 4,
    MarbleGame = 5,
    CardGame = 6,
    MarbleWall = 7,
    GuessOrder = 8,
    SeccretMessage = 9,
    BossFight = 10,
    GuessMarble = 11,  // no stage exists; only its table row
    TextOrDie = 12,
};
