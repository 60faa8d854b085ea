#pragma once
// The persisted key-value store: string keys, integer and text values.
//
// Writes are kept in memory and reach the file together, in one transaction, at Save() and
// when the store is destroyed (a normal quit). Reads always see the latest write. A file that
// cannot be read is set aside under a time-stamped name and the store starts empty; it never
// takes the game down.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace ko {

class Store {
public:
    // A store that lives in memory only: tests, tools, or a data dir that cannot be written.
    Store();

    // The store of `dir`/prefs.sqlite3; the directory is created when missing. When the file
    // cannot be used the store runs from the defaults (in memory if the file stays out of
    // reach), and one warning line says why.
    static Store Open(const std::filesystem::path& dir);

    static constexpr std::string_view kFileName = "prefs.sqlite3";

    // A moved-from store may only be assigned to or destroyed.
    Store(Store&&) noexcept;
    // Commits this store's pending writes before taking over the other one.
    Store& operator=(Store&&) noexcept;
    // Commits pending writes.
    ~Store();

    bool HasKey(std::string_view key) const;
    // The default also answers for a key that holds the other type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every pending write now. On failure the writes stay pending (and readable),
    // the next Save() tries again, and a warning line says why; returns false.
    bool Save();

    bool HasPendingWrites() const;
    // The file behind the store; empty when it lives in memory.
    const std::filesystem::path& File() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ko
