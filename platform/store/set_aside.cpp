/*
 * Moves a store file that cannot be used out of the way by renaming it, together with the SQLite
 * companions that share its name. Both entry points build a time-stamped name and then look for a
 * free variant of it before renaming. One moves the store and its companions as a set, the other
 * moves only companions that are not plain files.
 */
#include "platform/store/set_aside.h"

#include <sys/stat.h>

#include <array>
#include <ctime>
#include <string_view>
#include <system_error>

namespace ko {
namespace {

constexpr std::array<std::string_view, 3> kCompanions = {"-journal", "-wal", "-shm"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    out += std::string(suffix);
    return out;
}

// The status is that of the entry itself, not of a link's target, so a dangling link still counts
// as present.
bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// A free name for the file and each of its companions.
std::filesystem::path FreeName(const std::filesystem::path& base) {
    auto taken = [](const std::filesystem::path& candidate) {
        if (Exists(candidate)) return true;
        for (auto companion : kCompanions) {
            if (Exists(WithSuffix(candidate, companion))) return true;
        }
        return false;
    };
    std::filesystem::path candidate = base;
    // The number is added to `base` each time, not to the last candidate: with the base and "-2"
    // taken, the result ends in "-3", not "-2-3". A leftover companion alone is enough to make a
    // name taken.
    for (int n = 2; taken(candidate); ++n) {
        candidate = WithSuffix(base, "-" + std::to_string(n));
    }
    return candidate;
}

}  // namespace

std::filesystem::path SetAsideName(const std::filesystem::path& file,
                                   std::chrono::system_clock::time_point when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);
    return WithSuffix(file, std::string(".damaged-") + stamp);
}

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string& error) {
    std::filesystem::path target = FreeName(SetAsideName(file, std::chrono::system_clock::now()));
    std::error_code ec;
    // The store file goes first: if it cannot be renamed, the companions stay beside it and the
    // set is not split.
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (auto companion : kCompanions) {
        std::filesystem::path from = WithSuffix(file, companion);
        // The suffix goes after the new name, so the journal still matches the renamed database by
        // SQLite's naming rule.
        if (Exists(from)) std::filesystem::rename(from, WithSuffix(target, companion), ec);
    }
    return target;
}

std::vector<std::pair<std::filesystem::path, std::filesystem::path>> SetAsideOddCompanions(
    const std::filesystem::path& file) {
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved;
    for (auto companion : kCompanions) {
        std::filesystem::path path = WithSuffix(file, companion);
        struct stat info {};
        // A plain journal must stay, since SQLite may need it to roll back an interrupted
        // transaction.
        if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) continue;
        std::filesystem::path target = FreeName(SetAsideName(path, std::chrono::system_clock::now()));
        std::error_code ec;
        std::filesystem::rename(path, target, ec);
        if (!ec) moved.emplace_back(path, target);
    }
    return moved;
}

}  // namespace ko
