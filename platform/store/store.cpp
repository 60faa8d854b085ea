/*
 * Serves reads from a map in memory and gathers writes in a second map until a commit sends them
 * to the SQLite file as one batch. Opening tries to end with a usable file, setting a damaged one
 * aside and starting a fresh one; failing that, the store works from memory alone. Every write
 * updates both maps, so reads don't wait for a commit.
 */
#include "platform/store/store.h"

#include <optional>
#include <utility>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/prefs_file.h"
#include "platform/store/set_aside.h"
#include "platform/store/store_value.h"

namespace ko {

// Owned through a pointer, so moving a Store hands over the pointer and leaves the state where it
// is. The final commit sits in this destructor, which is why assigning over a Store also saves
// what the old one held.
struct Store::State {
    std::filesystem::path path;
    std::optional<PrefsFile> file;  // empty for a store in memory
    StoreValues values;             // what reads see: the file's values with the pending writes applied
    StoreChanges pending;           // writes since the last commit
    bool clearAll = false;          // DeleteAll() since the last commit

    bool Commit() {
        // With no file there is nothing to save to: the batch is dropped and counts as saved,
        // while `values` keeps answering reads.
        if (!file) {
            pending.clear();
            clearAll = false;
            return true;
        }
        if (pending.empty() && !clearAll) return true;
        if (auto error = file->Commit(clearAll, pending)) {
            // A pending DeleteAll() counts as one change: DeleteAll() followed by two SetInt()
            // calls on different keys reports 3.
            Debug::LogWarning(Format("store: could not save {0} ({1}); {2} change(s) kept for the next save",
                                     path.string(), *error, pending.size() + (clearAll ? 1 : 0)));
            return false;
        }
        // Cleared only after the file has accepted the batch, so a failed commit leaves it whole
        // for the next try.
        pending.clear();
        clearAll = false;
        return true;
    }

    // The later write to a key replaces the earlier one in the batch, so setting a key to 1 and
    // then to 2 commits only the 2.
    void Write(std::string_view key, StoreValue value) {
        values.insert_or_assign(std::string(key), value);
        pending.insert_or_assign(std::string(key), std::move(value));
    }

    ~State() {
        if (!Commit()) {
            Debug::LogWarning(Format("store: closing {0} with unsaved changes", path.string()));
        }
    }
};

Store::Store() : state_(std::make_unique<State>()) {}
Store::Store(Store&&) noexcept = default;
Store& Store::operator=(Store&&) noexcept = default;
Store::~Store() = default;

Store Store::Open(const std::filesystem::path& dir) {
    Store store;
    std::string error;
    if (!CreateDataDir(dir, error)) {
        Debug::LogWarning(Format("store: cannot create {0} ({1}); this run's settings will not be kept",
                                 dir.string(), error));
        return store;
    }

    std::filesystem::path path = dir / kFileName;
    std::string note;  // at most one warning line per open
    auto add = [&note](const std::string& part) { note += (note.empty() ? "" : "; ") + part; };
    // Must come before the open, which such a companion would make fail.
    for (const auto& [from, to] : SetAsideOddCompanions(path))
        add(Format("store: {0} is not a plain file; kept it as {1}", from.string(), to.filename().string()));
    PrefsFile::Opened opened = PrefsFile::Open(path);
    // Only a damaged file is moved. One that is locked or out of reach may be sound, so it stays
    // in place and this run uses memory.
    if (!opened.file && opened.failure == PrefsFile::Failure::Damaged) {
        // Copied because the second open replaces `opened`, and the warning needs the first
        // reason.
        std::string damage = opened.reason;
        if (auto aside = SetAside(path, error)) {
            opened = PrefsFile::Open(path);
            add(Format("store: {0} could not be read ({1}); kept it as {2} and started from the defaults",
                       path.string(), damage, aside->filename().string()));
        } else {
            add(Format("store: {0} could not be read ({1}) nor set aside ({2})", path.string(), damage,
                       error));
            // The note already gives this reason; clearing it keeps the block below from adding it
            // again.
            opened.reason.clear();
        }
    }
    // Reached after a first open that failed or a second one that did; in the latter case the new
    // reason follows the set-aside note.
    if (!opened.file) {
        if (note.empty()) note = Format("store: cannot use {0}", path.string());
        if (!opened.reason.empty()) note += Format(" ({0})", opened.reason);
        note += "; this run's settings will not be kept";
    }
    if (!note.empty()) Debug::LogWarning(note);
    if (!opened.file) return store;

    // Filled in only on success, so a store in memory keeps an empty path.
    store.state_->path = std::move(path);
    store.state_->file = std::move(opened.file);
    store.state_->values = std::move(opened.values);
    return store;
}

bool Store::HasKey(std::string_view key) const {
    return state_->values.find(key) != state_->values.end();
}

int Store::GetInt(std::string_view key, int defaultValue) const {
    auto it = state_->values.find(key);
    if (it == state_->values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = state_->values.find(key);
    if (it == state_->values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void Store::SetInt(std::string_view key, int value) {
    state_->Write(key, value);
}

void Store::SetString(std::string_view key, std::string_view value) {
    state_->Write(key, std::string(value));
}

void Store::DeleteKey(std::string_view key) {
    state_->values.erase(std::string(key));
    // The deletion is recorded even for a key that was not there, and it replaces any write to
    // that key still waiting.
    state_->pending.insert_or_assign(std::string(key), std::nullopt);
}

void Store::DeleteAll() {
    state_->values.clear();
    // Earlier changes are moot once every row goes. Later writes join the emptied batch and are
    // applied after the delete: SetInt("a", 1), DeleteAll(), SetInt("b", 2) leaves only "b".
    state_->pending.clear();
    state_->clearAll = true;
}

bool Store::Save() {
    return state_->Commit();
}

bool Store::HasPendingWrites() const {
    return !state_->pending.empty() || state_->clearAll;
}

const std::filesystem::path& Store::File() const {
    return state_->path;
}

}  // namespace ko
