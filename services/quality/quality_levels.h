#pragma once
// The vocabulary of the quality tiers. The numbers are stored in the persisted store and
// answered by the device probe: never renumber.
#include <cstdint>

namespace Pellion::Client::Game::Tool {

// How capable the device is; higher is more capable.
enum class DeviceLevel : std::int32_t {
    UNKNOWN = -1,
    Level0 = 0,
    Level1 = 1,
    Level2 = 2,
    Level3 = 3,
    Level4 = 4,
};

// The graphics quality tier.
enum class DeviceRate : std::int32_t {
    Simple = 1,
    Good = 2,
    Fantastic = 3,
};

// Frame pacing: how many vertical blanks a frame waits for.
enum class VSyncRate : std::int32_t {
    DontSync = 0,
    EveryVBlank = 1,
    EverySecondVBlank = 2,
};

}  // namespace Pellion::Client::Game::Tool
