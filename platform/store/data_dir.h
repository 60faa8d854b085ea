#pragma once
// Where the persisted store lives when the command line does not say.
#include <filesystem>
#include <string>

namespace ko {

// $XDG_DATA_HOME/knockout when that variable holds an absolute path, else
// ~/.local/share/knockout. Reads the environment only; creates nothing.
std::filesystem::path DefaultDataDir();

// Creates `dir` (and its parents) when missing, readable by the player only (0700). On failure
// returns false and says why in `error`.
bool CreateDataDir(const std::filesystem::path& dir, std::string& error);

// The directory to use: `explicitDir` when given, else DefaultDataDir(); created when missing.
// A directory that cannot be created is left to the store, which says so and runs in memory.
std::filesystem::path PrepareDataDir(const std::filesystem::path& explicitDir = {});

}  // namespace ko
