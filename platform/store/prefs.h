#pragma once
// The game's one persisted store, reachable from anywhere in the process.
#include <filesystem>

#include "platform/store/store.h"

namespace ko {

class Prefs {
public:
    // Opens the store of `dir` (DefaultDataDir() when empty) and makes it the game's store.
    // The store open before is committed and closed first.
    static Store& Open(const std::filesystem::path& dir = {});

    // The game's store. Until Open() it is an empty store in memory, so tests and tools
    // work without a file.
    static Store& Get();

    // Commits and closes the file (a normal quit); the game's store is then an empty store
    // in memory again. Returns whether the last commit succeeded.
    static bool Close();

    Prefs() = delete;
};

}  // namespace ko
