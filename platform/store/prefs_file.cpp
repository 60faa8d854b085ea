#include "platform/store/prefs_file.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/engine/private_files.h"

namespace ko {
namespace {

// Nothing else should open this file, so a lock held longer than this is a fault worth reporting.
constexpr int kBusyTimeoutMs = 500;

// Written into the file's user_version; a file with another number is not ours.
constexpr int kSchemaVersion = 1;

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Errors that say the bytes themselves are bad, as opposed to the file being busy or out of reach.
// Opening runs fixed, valid statements only, so a plain SQL error there comes from what the file
// holds (a header SQLite refuses, such as an unknown schema format number).
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
            return true;
        default:
            return false;
    }
}

PrefsFile::Failure Classify(int code) {
    return IsDamage(code) ? PrefsFile::Failure::Damaged : PrefsFile::Failure::Unavailable;
}

std::string Message(sqlite3* db, int code) {
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return text ? text : sqlite3_errstr(code);
}

// A fixed statement (no outside text ever goes into SQL; values are bound).
int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int Prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The integrity report runs over several lines; the log gets one.
std::string OneLine(std::string_view text) {
    constexpr size_t kMaxLength = 160;
    std::string out;
    for (char c : text.substr(0, kMaxLength)) out += (c == '\n' || c == '\r') ? ' ' : c;
    if (text.size() > kMaxLength) out += "...";
    return out;
}

void RollBack(sqlite3* db) {
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
}

// Reads a single integer result of a fixed query.
int QueryInt(sqlite3* db, const char* sql, int& out) {
    Statement statement;
    int rc = Prepare(db, sql, statement);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    out = sqlite3_column_int(statement.get(), 0);
    return SQLITE_OK;
}

// What stands at `path` when it is not a plain file: a directory or a link in its place is
// not a store we can use, and a link would lead the store (and its journal) out of the folder.
std::optional<std::string> NotAPlainFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return "a directory, not a store file";
    if (S_ISLNK(info.st_mode)) return "a symbolic link, not a store file";
    return "not a plain file";
}

}  // namespace

void PrefsFile::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

PrefsFile::PrefsFile(Handle db) : db_(std::move(db)) {}
PrefsFile::PrefsFile(PrefsFile&&) noexcept = default;
PrefsFile& PrefsFile::operator=(PrefsFile&&) noexcept = default;
PrefsFile::~PrefsFile() = default;

PrefsFile::Opened PrefsFile::Open(const std::filesystem::path& path) {
    Opened result;
    auto fail = [&result](Failure failure, std::string reason) {
        result.failure = failure;
        result.reason = std::move(reason);
        result.values.clear();
        return std::move(result);
    };

    // The player's settings are theirs: a new file starts 0600 (SQLite would make it 0644), and
    // SQLite gives its journal the file's mode.
    if (auto odd = NotAPlainFile(path)) return fail(Failure::Damaged, *odd);
    std::error_code ec;
    CreatePrivateFile(path, ec);  // a failure shows in the open that follows
    sqlite3* raw = nullptr;
    // A link put there after the check above is refused too.
    int rc = sqlite3_open_v2(path.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    Handle db(raw);
    if (rc != SQLITE_OK) return fail(Classify(rc), Message(db.get(), rc));
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    // Reading every page finds a truncated or scribbled-on file before we trust any of it. The
    // full check also compares the key index with the values: a quick check passes a key changed
    // in one but not the other, and saves would then update values that reads cannot find.
    {
        Statement check;
        rc = Prepare(db.get(), "PRAGMA integrity_check", check);
        if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(Classify(rc), Message(db.get(), rc));
        std::string_view verdict = ColumnText(check.get(), 0);
        if (verdict != "ok") return fail(Failure::Damaged, OneLine(verdict));
    }

    int version = 0;
    int objects = 0;
    rc = QueryInt(db.get(), "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryInt(db.get(), "SELECT count(*) FROM sqlite_schema", objects);
    if (rc != SQLITE_OK) return fail(Classify(rc), Message(db.get(), rc));

    if (version == 0 && objects == 0) {
        // A new (or empty) file. IF NOT EXISTS: another process may have created it meanwhile.
        rc = Exec(db.get(),
                  "BEGIN IMMEDIATE;"
                  "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                  "PRAGMA user_version = 1;"
                  "COMMIT;");
        if (rc != SQLITE_OK) {
            std::string reason = Message(db.get(), rc);
            RollBack(db.get());
            return fail(Classify(rc), std::move(reason));
        }
    } else if (version != kSchemaVersion) {
        return fail(Failure::Damaged, "not a store file (schema version " + std::to_string(version) + ")");
    }

    Statement rows;
    rc = Prepare(db.get(), "SELECT key, value FROM prefs", rows);
    if (rc != SQLITE_OK) {
        // A database of ours by its version but without our table is someone else's file.
        bool wrongSchema = (rc & 0xff) == SQLITE_ERROR;
        return fail(wrongSchema ? Failure::Damaged : Classify(rc), Message(db.get(), rc));
    }
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        // Values of other types (or integers we cannot hold) are skipped, not rewritten.
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) continue;
        std::string key(ColumnText(rows.get(), 0));
        switch (sqlite3_column_type(rows.get(), 1)) {
            case SQLITE_INTEGER: {
                std::int64_t value = sqlite3_column_int64(rows.get(), 1);
                if (value >= INT_MIN && value <= INT_MAX) result.values[key] = static_cast<int>(value);
                break;
            }
            case SQLITE_TEXT:
                result.values[key] = std::string(ColumnText(rows.get(), 1));
                break;
            default:
                break;
        }
    }
    if (rc != SQLITE_DONE) return fail(Classify(rc), Message(db.get(), rc));
    rows.reset();

    // A rollback journal with full syncs: a crash mid-commit leaves the last committed state,
    // and the next open rolls the half-written transaction back. Set only once the file has
    // passed every check: leaving another journal mode rewrites the header, and a file we set
    // aside must stay exactly as it was.
    rc = Exec(db.get(), "PRAGMA journal_mode = DELETE");
    if (rc == SQLITE_OK) rc = Exec(db.get(), "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) return fail(Classify(rc), Message(db.get(), rc));

    result.file = PrefsFile(std::move(db));
    return result;
}

std::optional<std::string> PrefsFile::Commit(bool clearAll, const StoreChanges& changes) {
    sqlite3* db = db_.get();
    auto fail = [db](int rc) {
        std::string reason = Message(db, rc);
        RollBack(db);
        return std::optional<std::string>(std::move(reason));
    };

    int rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return fail(rc);
    if (clearAll && (rc = Exec(db, "DELETE FROM prefs")) != SQLITE_OK) return fail(rc);

    Statement upsert;
    Statement erase;
    rc = Prepare(db,
                 "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2",
                 upsert);
    if (rc == SQLITE_OK) rc = Prepare(db, "DELETE FROM prefs WHERE key = ?1", erase);
    if (rc != SQLITE_OK) return fail(rc);

    for (const auto& [key, value] : changes) {
        sqlite3_stmt* statement = value ? upsert.get() : erase.get();
        sqlite3_reset(statement);
        rc = BindText(statement, 1, key);
        if (rc == SQLITE_OK && value) {
            if (const int* number = std::get_if<int>(&*value)) {
                rc = sqlite3_bind_int(statement, 2, *number);
            } else {
                rc = BindText(statement, 2, std::get<std::string>(*value));
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) return fail(rc == SQLITE_OK ? SQLITE_ERROR : rc);
    }
    upsert.reset();
    erase.reset();

    rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK) return fail(rc);
    return std::nullopt;
}

}  // namespace ko
