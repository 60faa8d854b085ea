#pragma once
// The SQLite file behind a store: opening and checking it, loading every value, and
// committing a batch of changes in one transaction.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/store_value.h"

struct sqlite3;

namespace ko {

class PrefsFile {
public:
    enum class Failure {
        Damaged,      // not a database, corrupted, or another schema: set it aside
        Unavailable,  // locked, unreadable, no space: leave the file alone
    };

    struct Opened;

    // Opens `path`, creating an empty store when the file is missing or empty.
    static Opened Open(const std::filesystem::path& path);

    PrefsFile(PrefsFile&&) noexcept;
    PrefsFile& operator=(PrefsFile&&) noexcept;
    ~PrefsFile();

    // Applies `changes` (after deleting every key first when `clearAll`) in one transaction.
    // On failure nothing of it reaches the file and the reason is returned.
    std::optional<std::string> Commit(bool clearAll, const StoreChanges& changes);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    using Handle = std::unique_ptr<sqlite3, Closer>;

    explicit PrefsFile(Handle db);
    Handle db_;
};

struct PrefsFile::Opened {
    std::optional<PrefsFile> file;  // empty on failure
    StoreValues values;             // what the file holds
    Failure failure = Failure::Unavailable;
    std::string reason;  // why it failed
};

}  // namespace ko
