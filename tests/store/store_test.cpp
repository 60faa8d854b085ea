// The store's values, and when they reach the file.
#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "tests/store/test_support.h"

namespace ko {
namespace {

using test::CapturedLog;
using test::ScratchDir;

// Runs `body` in a child process and returns its exit status; the child ends with _exit, so
// nothing of the parent's (no destructor, no test framework) runs in it after `body`.
int InChild(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Store, ReadsSeeTheLatestWriteOfEitherType) {
    Store store;
    EXPECT_FALSE(store.HasKey("Lv"));
    EXPECT_EQ(store.GetInt("Lv", 1), 1);
    EXPECT_EQ(store.GetString("Name", "none"), "none");

    store.SetInt("Lv", 4);
    store.SetString("Name", "Zoë");
    EXPECT_TRUE(store.HasKey("Lv"));
    EXPECT_EQ(store.GetInt("Lv", 1), 4);
    EXPECT_EQ(store.GetString("Name"), "Zoë");

    // A key read as the other type answers the default.
    EXPECT_EQ(store.GetString("Lv", "x"), "x");
    EXPECT_EQ(store.GetInt("Name", -1), -1);

    store.SetString("Lv", "five");
    EXPECT_EQ(store.GetInt("Lv", 1), 1);
    EXPECT_EQ(store.GetString("Lv"), "five");

    store.DeleteKey("Lv");
    EXPECT_FALSE(store.HasKey("Lv"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Name"));
    store.SetInt("Lv", 2);
    EXPECT_EQ(store.GetInt("Lv"), 2);
}

TEST(Store, PendingWritesReachTheFileOnlyWhenSavedOrClosed) {
    ScratchDir dir;
    Store writer = Store::Open(dir.path());
    EXPECT_EQ(writer.File(), dir / "prefs.sqlite3");
    writer.SetInt("Lv", 5);
    EXPECT_TRUE(writer.HasPendingWrites());
    EXPECT_FALSE(Store::Open(dir.path()).HasKey("Lv"));

    ASSERT_TRUE(writer.Save());
    EXPECT_FALSE(writer.HasPendingWrites());
    EXPECT_EQ(Store::Open(dir.path()).GetInt("Lv"), 5);

    // Deletes are writes too, and closing the store commits them.
    writer.SetString("Keep", "yes");
    writer.DeleteKey("Lv");
    writer = Store();
    Store reader = Store::Open(dir.path());
    EXPECT_FALSE(reader.HasKey("Lv"));
    EXPECT_EQ(reader.GetString("Keep"), "yes");

    reader.DeleteAll();
    reader.SetInt("After", 1);
    reader = Store();
    Store cleared = Store::Open(dir.path());
    EXPECT_FALSE(cleared.HasKey("Keep"));
    EXPECT_EQ(cleared.GetInt("After"), 1);
}

TEST(Store, AValueSavedInOneProcessIsReadByTheNext) {
    ScratchDir dir;
    // Text that would change the SQL if it were pasted into it.
    const std::string tricky = "x'); DROP TABLE prefs; --";

    // The first process saves, writes once more and then dies without closing.
    int crashed = InChild([&] {
        Store store = Store::Open(dir.path());
        store.SetInt("Lv", 7);
        store.SetString(tricky, tricky);
        store.SetString("Name", "名字");
        if (!store.Save()) return 1;
        store.SetInt("Unsaved", 1);
        _exit(0);
    });
    ASSERT_EQ(crashed, 0);
    {
        Store store = Store::Open(dir.path());
        EXPECT_EQ(store.GetInt("Lv"), 7);
        EXPECT_EQ(store.GetString(tricky), tricky);
        EXPECT_EQ(store.GetString("Name"), "名字");
        EXPECT_FALSE(store.HasKey("Unsaved"));
    }

    // The next one quits normally without an explicit save.
    int quit = InChild([&] {
        Store store = Store::Open(dir.path());
        store.SetInt("Lv", store.GetInt("Lv") + 1);
        return 0;
    });
    ASSERT_EQ(quit, 0);
    EXPECT_EQ(Store::Open(dir.path()).GetInt("Lv"), 8);
}

TEST(Store, AFailedSaveKeepsTheWritesForTheNextOne) {
    ScratchDir dir;
    Store store = Store::Open(dir.path());
    store.SetInt("Lv", 3);
    ASSERT_TRUE(store.Save());

    // Another connection holds the file locked, so the commit cannot happen.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetInt("Lv", 4);
    store.SetString("Name", "Ann");
    {
        CapturedLog log;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_TRUE(store.HasPendingWrites());
    EXPECT_EQ(store.GetInt("Lv"), 4);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.Save());
    Store reader = Store::Open(dir.path());
    EXPECT_EQ(reader.GetInt("Lv"), 4);
    EXPECT_EQ(reader.GetString("Name"), "Ann");
}

// A reader that outlasts the busy timeout lets the save begin but not commit. The failed
// commit must end its transaction, or every later save fails to begin.
TEST(Store, ASaveWhoseCommitFailsLeavesTheNextSaveFree) {
    ScratchDir dir;
    Store store = Store::Open(dir.path());
    store.SetInt("Lv", 3);
    ASSERT_TRUE(store.Save());

    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    store.SetInt("Lv", 4);
    {
        CapturedLog log;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.lines.size(), 1u);
    }
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);

    EXPECT_TRUE(store.Save());
    store.SetString("Name", "Ann");
    EXPECT_TRUE(store.Save());
    Store next = Store::Open(dir.path());
    EXPECT_EQ(next.GetInt("Lv"), 4);
    EXPECT_EQ(next.GetString("Name"), "Ann");
}

TEST(Store, AFileLockedByAnotherProcessIsLeftAlone) {
    ScratchDir dir;
    Store(Store::Open(dir.path())).SetInt("Lv", 6);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        CapturedLog log;
        Store store = Store::Open(dir.path());
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(store.File().empty());  // runs in memory rather than setting a healthy file aside
        store.SetInt("Lv", 1);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prefs.sqlite3"});
    EXPECT_EQ(Store::Open(dir.path()).GetInt("Lv"), 6);
}

}  // namespace
}  // namespace ko
