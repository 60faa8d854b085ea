/*
 * Creates directories and empty files with mkdir and open, which set the mode in the same call
 * that makes the entry, accepts entries that already exist, and reports failures as errno values
 * through `ec`.
 */
#include "platform/engine/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ko {

namespace {

constexpr mode_t kPrivateDir = 0700;
constexpr mode_t kPrivateFile = 0600;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

}  // namespace

bool CreatePrivateDirectories(const std::filesystem::path& dir, std::error_code& ec) {
    ec.clear();
    std::filesystem::path partial;
    for (const std::filesystem::path& part : dir) {
        if (part.empty()) continue;  // a trailing separator
        partial /= part;
        // For "/a/b" this tries "/", "/a" and "/a/b". EEXIST also covers a plain file in the way:
        // the next mkdir then fails, or the is_directory check after the loop does.
        if (::mkdir(partial.c_str(), kPrivateDir) == 0 || errno == EEXIST) continue;
        ec = LastError();
        return false;
    }
    if (std::filesystem::is_directory(dir, ec)) return true;
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    return false;
}

bool CreatePrivateFile(const std::filesystem::path& file, std::error_code& ec) {
    ec.clear();
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST) return true;
    ec = LastError();
    return false;
}

}  // namespace ko
