#pragma once
// The match simulator's phase.
#include <cstdint>

enum class FakeGameState : std::int32_t {
    None = 0,            // no lobby yet
    WaitingPlayers = 1,  // lobby filling
    StartCountdown = 2,  // 3-second countdown
    Running = 3,         // match under way
    TimeOver = 4,        // match time used up
};
