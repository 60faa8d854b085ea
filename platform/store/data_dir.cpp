#include "platform/store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/engine/private_files.h"

namespace ko {
namespace {

std::filesystem::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service or a stripped environment): ask the user database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    // Relative values are invalid by the base directory rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "knockout";
    }
    return HomeDir() / ".local" / "share" / "knockout";
}

bool CreateDataDir(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    if (CreatePrivateDirectories(dir, ec)) return true;
    error = ec ? ec.message() : "not a directory";
    return false;
}

std::filesystem::path PrepareDataDir(const std::filesystem::path& explicitDir) {
    std::filesystem::path dir = explicitDir.empty() ? DefaultDataDir() : explicitDir;
    std::string error;
    CreateDataDir(dir, error);
    return dir;
}

}  // namespace ko
