#pragma once
// The temperament a simulated runner or jumper draws for one phase: how early it moves and
// how late it stops.
#include <cstdint>

enum class RoundState : std::int32_t {
    Reckless = 0,
    Normal = 1,
    Smart = 2,
    Overcaution = 3,
};
