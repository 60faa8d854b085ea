#pragma once
// `knockout --balance N [--out DIR]`: a report for the people who tune the game. Every mode's
// progress simulation alone, N matches spread over the opponents' AI levels; a few matches
// in the real scenes with the bot and with an idle player; then CSV tables and PNG charts in
// DIR and a summary on `out`.
#include <filesystem>
#include <ostream>

struct BalanceOptions {
    int matches = 1000;  // per mode, with the simulators alone
    std::filesystem::path outDir = "balance-report";
    unsigned seed = 1;
    int sceneMatches = -1;  // per mode with a scene, for the bot and idle each; -1: N / 500 in 2..40
    int workers = 0;        // processes; 0: one per core
    std::filesystem::path executable;  // this program, for the scene runs
    std::filesystem::path assetsDir;   // where the language tables are (the modes' names)
};

// The summary goes to `out`; a folder that cannot be written, or a table or chart that was
// not, to `err` (and the exit status is 1).
int RunBalanceCommand(const BalanceOptions& options, std::ostream& out, std::ostream& err);
