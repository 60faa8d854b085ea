#pragma once
// `--simulate N`: a headless lobby and mode N's progress simulation without a stage. Prints
// the chat feed as it happens and the final ranking; the same seed prints the same match.
#include <filesystem>
#include <ostream>

// `assets` is the content folder (language tables for the chat lines).
int RunSimulateCommand(int mode, std::ostream& out, const std::filesystem::path& assets);
