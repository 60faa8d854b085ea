#pragma once
// Keeping a store file we cannot read: it is renamed, never deleted, so a player's data
// can still be recovered by hand.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace ko {

// "<file>.damaged-YYYYMMDDTHHMMSS" (UTC) for the given moment.
std::filesystem::path SetAsideName(const std::filesystem::path& file,
                                   std::chrono::system_clock::time_point when);

// Renames `file` to its set-aside name (with "-2", "-3" ... when that name is taken) together
// with SQLite's companion files (-journal, -wal, -shm), so no stale journal is replayed into the
// fresh file. Returns the new name of `file`, or nullopt with the reason in `error`.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string& error);

}  // namespace ko
