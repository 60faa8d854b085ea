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

}  // namespace
}  // namespace ko
