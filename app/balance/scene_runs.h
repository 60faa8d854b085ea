#pragma once
// Whole matches in the real scenes, each a headless run of this executable in a process of
// its own: with the bot, or with a local player who never touches the screen.
#include <functional>
#include <string>
#include <vector>

#include "app/balance/balance_tables.h"

namespace balance {

struct SceneJob {
    int mode;
    bool bot;     // the built-in bot plays; else the local player stays idle
    int aiLevel;  // the opponents' level, from the streak in the run's saved data
    unsigned seed;
};

// What one run printed, read back: the result line, and the opponents' decisions with
// their time since the start signal.
struct SceneOutcome {
    bool finished = false;  // a result line was printed
    bool win = false;
    int rank = 0;
    int lobby = 0;
    std::vector<double> eliminations, survivals;
};
SceneOutcome ParseSceneRun(const std::string& feed);

// Every job, `workers` processes at a time, into the report; `progress` hears each run.
void RunSceneJobs(const std::string& executable, const std::vector<SceneJob>& jobs, int workers, Report& into,
                  const std::function<void()>& progress);

}  // namespace balance
