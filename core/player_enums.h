#pragma once
// A participant's side and standing in a match.
#include <cstdint>

// Only the tug of war uses teams; every other mode leaves everybody at None.
enum class PlayerTeam : std::int32_t {
    None = 0,
    One = 1,
    Two = 2,
};

// Every record starts InChallenge; Win means survived, Lose eliminated.
enum class PlayerProgressState : std::int32_t {
    InChallenge = 1,
    Win = 2,
    Lose = 3,
};
