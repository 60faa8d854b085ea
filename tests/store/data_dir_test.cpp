// Where the store lives when the command line does not say, and that the place is made.
#include "platform/store/data_dir.h"

#include <gtest/gtest.h>

#include "platform/store/store.h"
#include "tests/store/test_support.h"

namespace ko {
namespace {

using test::ScopedEnv;
using test::ScratchDir;

TEST(DataDir, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/knockout"},
        {nullptr, "/home/pat/.local/share/knockout"},
        {"", "/home/pat/.local/share/knockout"},
        {"relative/data", "/home/pat/.local/share/knockout"},  // not absolute: ignored
    };
    ScopedEnv home("HOME", "/home/pat");
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DataDir, AMissingDirectoryIsCreated) {
    ScratchDir root;
    ScopedEnv xdg("XDG_DATA_HOME", (root / "share").c_str());
    auto dir = PrepareDataDir();
    EXPECT_EQ(dir, root / "share" / "knockout");
    EXPECT_TRUE(std::filesystem::is_directory(dir));

    // An explicit directory wins, and opening a store there creates it as well.
    auto nested = root / "a" / "b";
    Store store = Store::Open(PrepareDataDir(nested));
    store.SetInt("Lv", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / "prefs.sqlite3"));

    Store direct = Store::Open(root / "c" / "d");
    EXPECT_EQ(direct.File(), root / "c" / "d" / "prefs.sqlite3");
}

// The saved data are the player's: what the game creates is readable by them only (0700
// folders, 0600 files), whatever the umask lets through; a folder that exists stays as it is.
TEST(DataDir, WhatTheGameCreatesIsThePlayersOnly) {
    namespace fs = std::filesystem;
    auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; };
    ScratchDir root;
    ScopedEnv xdg("XDG_DATA_HOME", (root / "share").c_str());
    fs::path dir = PrepareDataDir();
    EXPECT_EQ(mode(root / "share"), fs::perms::owner_all) << "a missing parent too";
    EXPECT_EQ(mode(dir), fs::perms::owner_all);

    Store store = Store::Open(dir);
    store.SetInt("Lv", 3);
    ASSERT_TRUE(store.Save());
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files)
        EXPECT_EQ(mode(file), fs::perms::owner_read | fs::perms::owner_write) << file;

    fs::path shared = root / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    PrepareDataDir(shared);
    EXPECT_EQ(mode(shared), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

    // A path through a file is refused, with the reason.
    std::string error;
    EXPECT_FALSE(CreateDataDir(files.front() / "sub", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ko
