#pragma once
// What a simulated runner is doing in the red light mode.
#include <cstdint>

enum class RedLightGameState : std::int32_t {
    Go = 0,           // green light (the doll faces away, or turns away)
    Warning = 1,      // the doll turns toward the field
    ReserveTime = 2,  // not used
    MonitorTime = 3,  // the doll watches
    Ready = 4,        // before the start
    Win = 5,          // through the finish line
};
