#pragma once
// Keeping a store file we cannot read: it is renamed, never deleted, so a player's data
// can still be recovered by hand.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ko {

// "<file>.damaged-YYYYMMDDTHHMMSS" (UTC) for the given moment.
std::filesystem::path SetAsideName(const std::filesystem::path& file,
                                   std::chrono::system_clock::time_point when);

// Renames `file` to its set-aside name (with "-2", "-3" ... when that name is taken) together
// with SQLite's companion files (-journal, -wal, -shm), so no stale journal is replayed into the
// fresh file. Returns the new name of `file`, or nullopt with the reason in `error`.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string& error);

// Sets aside, alone, each companion of `file` that is not a plain file (a directory or a link
// named like the journal): SQLite cannot open the store beside it, and a link would send the
// journal elsewhere. The store file itself stays. Returns each old name with its new one.
std::vector<std::pair<std::filesystem::path, std::filesystem::path>> SetAsideOddCompanions(
    const std::filesystem::path& file);

}  // namespace ko
