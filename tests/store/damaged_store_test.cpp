// A store file we cannot read is kept aside and the game starts from the defaults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <regex>

#include "platform/store/store.h"
#include "tests/store/test_support.h"

namespace ko {
namespace {

using test::CapturedLog;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;
using ::testing::HasSubstr;

// Matches eight digits, a T, six digits and an optional counter. The whole name has to match, so a
// kept companion ending in "-journal" is not counted as another damaged file.
const std::regex kAsideName(R"(prefs\.sqlite3\.damaged-\d{8}T\d{6}(-\d+)?)");

// A real store file with enough values to span several pages.
void WriteGoodStore(const std::filesystem::path& dir) {
    // There is no Save() here: callers read the file right after this function, relying on the
    // values being on disk once the store goes out of scope.
    Store store = Store::Open(dir);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
}

void WriteForeignDatabase(const std::filesystem::path& file) {
    // A sound SQLite file with somebody else's table, so it can be rejected only for its schema
    // and not for broken bytes.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Where the root page of the file's first `type` ("table", "index") starts; 0 when there is none.
size_t RootPageOffset(const std::filesystem::path& file, const char* type) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    // The page size is fetched in the same row as the root page, since both are needed to turn a
    // page number into a byte offset.
    sqlite3_prepare_v2(db,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                       "WHERE type = ?1",
                       -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, type, -1, SQLITE_STATIC);
    size_t offset = 0;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        // SQLite numbers pages from 1, so the first page starts at offset 0. Root page 3 with
        // pages of 4096 bytes starts at 2 * 4096 = 8192.
        offset = static_cast<size_t>(sqlite3_column_int(statement, 0) - 1) *
                 static_cast<size_t>(sqlite3_column_int(statement, 1));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return offset;
}

// Lists the names in the order Entries() gives them, so tests that find several should not rely on
// which comes first.
std::vector<std::string> AsideFiles(const ScratchDir& dir) {
    std::vector<std::string> found;
    for (const auto& name : dir.Entries()) {
        if (std::regex_match(name, kAsideName)) found.push_back(name);
    }
    return found;
}

// One way of spoiling a store: `make` fills an empty scratch directory, and `name` becomes the
// test's name.
struct Damage {
    const char* name;
    std::function<void(const ScratchDir&)> make;
};

// GoogleTest finds this by argument lookup and shows the name when a case fails, instead of the
// raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedStore : public ::testing::TestWithParam<Damage> {};

// Runs once for each Damage. Whatever the kind, opening must give an empty working store, keep the
// old bytes under another name and log exactly one line.
TEST_P(DamagedStore, StartsFromTheDefaultsAndKeepsTheFileAside) {
    ScratchDir dir;
    const auto file = dir / "prefs.sqlite3";
    GetParam().make(dir);
    // Read before opening, because opening moves the file away and puts a fresh one under its
    // name.
    const std::string damaged = ReadBytes(file);
    std::map<std::string, std::string> companions;  // a journal SQLite could replay
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (std::filesystem::exists(dir / ("prefs.sqlite3" + std::string(suffix))))
            companions[suffix] = ReadBytes(dir / ("prefs.sqlite3" + std::string(suffix)));

    // Capture starts after the damage is made, so lines logged while preparing a good store do not
    // add to the count.
    CapturedLog log;
    Store store = Store::Open(dir.path());
    // Several kinds start from a store that held key1, so finding it would mean that old values
    // were carried over.
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_EQ(store.GetInt("Lv", 1), 1);

    auto aside = AsideFiles(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(dir / aside[0]), damaged);
    for (const auto& [suffix, bytes] : companions) {
        EXPECT_FALSE(std::filesystem::exists(dir / ("prefs.sqlite3" + suffix)))
            << suffix << " beside the new store";
        // A companion keeps its suffix after the new name, for example aside[0] + "-journal", so
        // it still belongs to the damaged file by SQLite's naming.
        EXPECT_EQ(ReadBytes(dir / (aside[0] + suffix)), bytes) << suffix << " kept with the damaged file";
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr(aside[0]));
    // The message must stay on one line, even if the error text put into it had line breaks.
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos);

    // The fresh file works like any other.
    store.SetInt("Lv", 3);
    ASSERT_TRUE(store.Save());
    // Assigning an empty store lets go of the file before it is opened a second time below.
    store = Store();
    EXPECT_EQ(Store::Open(dir.path()).GetInt("Lv"), 3);
    // The reopened file must pass the checks: a second kept file or a second log line would mean
    // that the fresh store was itself taken for damaged.
    EXPECT_EQ(AsideFiles(dir).size(), 1u);
    EXPECT_EQ(log.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStore,
    ::testing::Values(Damage{"RandomBytes",
                             [](const ScratchDir& dir) {
                                 // A fixed seed gives the same bytes on every run, so a failure
                                 // can be repeated.
                                 std::mt19937 random(7);
                                 std::string bytes(8192, '\0');
                                 for (char& c : bytes) c = static_cast<char>(random());
                                 WriteBytes(dir / "prefs.sqlite3", bytes);
                             }},
                      // A journal beside the damaged file belongs to it: left beside the fresh
                      // store, SQLite could take it for its own. (One whose header was zeroed,
                      // as a persisted journal's is, is not replayed on opening.)
                      Damage{"RandomBytesWithAJournal",
                             [](const ScratchDir& dir) {
                                 std::mt19937 random(11);
                                 std::string bytes(4096, '\0');
                                 for (char& c : bytes) c = static_cast<char>(random());
                                 WriteBytes(dir / "prefs.sqlite3", bytes);
                                 // The journal is 28 zero bytes followed by 996 random ones, 1024
                                 // in all.
                                 WriteBytes(dir / "prefs.sqlite3-journal",
                                            std::string(28, '\0') + bytes.substr(0, 996));
                             }},
                      Damage{"TruncatedDatabase",
                             [](const ScratchDir& dir) {
                                 WriteGoodStore(dir.path());
                                 auto file = dir / "prefs.sqlite3";
                                 // The start of the file, with its header, stays whole, but pages
                                 // that the remaining ones refer to are gone.
                                 std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
                             }},
                      // The key index alone: reading the values would not notice, the next save would fail.
                      Damage{"ScribbledIndex",
                             [](const ScratchDir& dir) {
                                 WriteGoodStore(dir.path());
                                 auto file = dir / "prefs.sqlite3";
                                 size_t index = RootPageOffset(file, "index");
                                 // An offset of 0 means that no index was found; writing there
                                 // would damage the file's first page and test something else.
                                 ASSERT_GT(index, 0u);
                                 std::string bytes = ReadBytes(file);
                                 // Overwrites 64 bytes, from 8 to 71 within the page. The first 8,
                                 // which begin with the page's type, stay as they were, so the
                                 // page still looks like an index page.
                                 for (size_t i = 8; i < 72; ++i) bytes[index + i] = '\xff';
                                 WriteBytes(file, bytes);
                             }},
                      Damage{"HeaderOnly",
                             [](const ScratchDir& dir) {
                                 // The length of 16 keeps the zero byte that ends SQLite's
                                 // signature. With 84 filler bytes the file is exactly the 100
                                 // bytes of a database header, with no page content after it.
                                 WriteBytes(dir / "prefs.sqlite3",
                                            std::string("SQLite format 3\0", 16) + std::string(84, 'z'));
                             }},
                      // A key renamed among the values but not in the key index: every page reads
                      // fine, yet a save would update a value that the next open finds under another key.
                      Damage{"IndexOutOfStepWithValues",
                             [](const ScratchDir& dir) {
                                 {
                                     // The inner block closes the store, so the key is on disk
                                     // before the file's bytes are read.
                                     Store store = Store::Open(dir.path());
                                     store.SetInt("WinCount", 14);
                                 }
                                 auto file = dir / "prefs.sqlite3";
                                 std::string bytes = ReadBytes(file);
                                 // The search starts at the table's root page, so it finds the key
                                 // stored beside its value.
                                 size_t key = bytes.find("WinCount", RootPageOffset(file, "table"));
                                 // The match must lie before the index page; otherwise the edit
                                 // would change the index's copy. A key that is not found fails
                                 // here too, as npos is larger than any offset.
                                 ASSERT_LT(key, RootPageOffset(file, "index"));
                                 // Turns "WinCount" into "WiRCount" in the table only. The length
                                 // is unchanged, so the page's layout stays valid.
                                 bytes[key + 2] = 'R';
                                 WriteBytes(file, bytes);
                             }},
                      // Leaving the journal mode a file's header names rewrites that header: not
                      // before the file has passed its checks.
                      Damage{"ScribbledIndexInAnotherJournalMode",
                             [](const ScratchDir& dir) {
                                 WriteGoodStore(dir.path());
                                 auto file = dir / "prefs.sqlite3";
                                 size_t index = RootPageOffset(file, "index");
                                 ASSERT_GT(index, 0u);
                                 std::string bytes = ReadBytes(file);
                                 bytes[18] = bytes[19] = 2;  // the write-ahead log's format numbers
                                 for (size_t i = 8; i < 72; ++i) bytes[index + i] = '\xff';
                                 WriteBytes(file, bytes);
                             }},
                      // A schema format number SQLite does not know fails as a plain SQL error.
                      Damage{"UnknownSchemaFormat",
                             [](const ScratchDir& dir) {
                                 WriteGoodStore(dir.path());
                                 auto file = dir / "prefs.sqlite3";
                                 std::string bytes = ReadBytes(file);
                                 // The four bytes at offset 44 hold the schema format, most
                                 // significant byte first; SQLite knows 1 to 4, and this writes 5.
                                 // The explicit length is needed because the literal starts with a
                                 // zero byte.
                                 bytes.replace(44, 4, std::string("\0\0\0\5", 4));
                                 WriteBytes(file, bytes);
                             }},
                      Damage{"OtherSchema",
                             [](const ScratchDir& dir) { WriteForeignDatabase(dir / "prefs.sqlite3"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Both opens can fall within one second and so get the same time in the name. The second file must
// then receive a different name instead of replacing the first.
TEST(DamagedStoreAgain, EachDamagedFileIsKeptUnderItsOwnName) {
    ScratchDir dir;
    for (const char* junk : {"first junk, not a database", "second junk, not a database either"}) {
        // Overwrites the fresh store that the previous round left, after that round's Store has
        // gone out of scope.
        WriteBytes(dir / "prefs.sqlite3", std::string(junk) + std::string(600, '#'));
        CapturedLog log;
        Store store = Store::Open(dir.path());
        EXPECT_EQ(log.lines.size(), 1u);
    }
    auto aside = AsideFiles(dir);
    ASSERT_EQ(aside.size(), 2u);
    // Different contents show that both damaged files survived, not one of them twice.
    EXPECT_NE(ReadBytes(dir / aside[0]), ReadBytes(dir / aside[1]));
}

// SQLite takes a file of zero length as a new, empty database, so nothing is kept aside and
// nothing is logged.
TEST(DamagedStoreAgain, AnEmptyFileIsANewStoreNotDamage) {
    ScratchDir dir;
    WriteBytes(dir / "prefs.sqlite3", "");
    CapturedLog log;
    Store store = Store::Open(dir.path());
    store.SetInt("Lv", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(AsideFiles(dir).empty());
}

// A plain file stands where the directory should be, so no store file can be made inside it. The
// store must still take and return values for the session.
TEST(DamagedStoreAgain, AStoreThatCannotBeWrittenRunsInMemory) {
    ScratchDir dir;
    WriteBytes(dir / "not-a-dir", "a file where the data directory should be");
    CapturedLog log;
    Store store = Store::Open(dir / "not-a-dir");
    EXPECT_EQ(log.lines.size(), 1u);
    // An empty path is how a store held only in memory shows itself.
    EXPECT_TRUE(store.File().empty());
    store.SetInt("Lv", 9);
    EXPECT_EQ(store.GetInt("Lv"), 9);
    // Saving reports success although nothing reaches the disk, so callers need no special case
    // for this mode.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(ReadBytes(dir / "not-a-dir"), "a file where the data directory should be");
}

}  // namespace
}  // namespace ko
