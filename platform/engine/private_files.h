#pragma once
// The player's own files (saved data, the local event log): directories are made with mode
// 0700 and files with 0600, as the XDG base directory rules ask, so that other users of the
// machine cannot read them. What exists already is left as it is.
#include <filesystem>
#include <system_error>

namespace ko {

// Creates `dir` and every missing parent, each 0700. True when `dir` is a directory after.
bool CreatePrivateDirectories(const std::filesystem::path& dir, std::error_code& ec);

// Creates `file` empty with mode 0600 unless it exists. True when it exists after.
bool CreatePrivateFile(const std::filesystem::path& file, std::error_code& ec);

}  // namespace ko
