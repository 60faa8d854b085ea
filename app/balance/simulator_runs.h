#pragma once
// The simulators alone: matches of a mode's progress simulation with no scene and no local
// input, at each AI level, spread over worker processes.
#include <functional>
#include <vector>

#include "app/balance/balance_tables.h"
#include "core/game_mode.h"

namespace balance {

struct SimJob {
    GameMode mode;
    int aiLevel;
    unsigned seed;
};

// Whether the mode's own simulation decides its opponents (elsewhere the scene's characters do).
bool SimulatorDecides(GameMode mode);

// One match; its fates and decision times go into `into`.
void RunSimulatorMatch(const SimJob& job, ModeReport& into);

// Every job over `workers` processes; `progress` hears each finished match.
Report RunSimulatorJobs(const std::vector<SimJob>& jobs, int workers, const std::function<void()>& progress);

}  // namespace balance
