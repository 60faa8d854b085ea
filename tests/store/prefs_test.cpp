// The game's one store.
#include "platform/store/prefs.h"

#include <gtest/gtest.h>

#include "tests/store/test_support.h"

namespace ko {
namespace {

using test::ScratchDir;

TEST(Prefs, IsAnEmptyStoreInMemoryUntilOpened) {
    // The store is shared by the whole process, so closing first keeps one left open by an earlier
    // test from showing here.
    Prefs::Close();
    EXPECT_TRUE(Prefs::Get().File().empty());
    Prefs::Get().SetInt("Lv", 3);
    EXPECT_EQ(Prefs::Get().GetInt("Lv"), 3);
    Prefs::Close();
    // The value 3 set in memory is gone after Close: it had no file to go to.
    EXPECT_FALSE(Prefs::Get().HasKey("Lv"));
}

TEST(Prefs, OpenSwitchesToTheFileAndCloseCommits) {
    ScratchDir dir;
    Store& store = Prefs::Open(dir.path());
    EXPECT_EQ(&store, &Prefs::Get());
    EXPECT_EQ(Prefs::Get().File(), dir / "prefs.sqlite3");
    Prefs::Get().SetInt("Lv", 6);

    // Reopening the same directory keeps what was pending.
    Prefs::Open(dir.path());
    EXPECT_EQ(Prefs::Get().GetInt("Lv"), 6);
    Prefs::Get().SetString("Name", "Bo");

    EXPECT_TRUE(Prefs::Close());
    EXPECT_TRUE(Prefs::Get().File().empty());
    // A separate store reads the file itself, so finding 6 and "Bo" shows that Close wrote them
    // without a Save call.
    Store reader = Store::Open(dir.path());
    EXPECT_EQ(reader.GetInt("Lv"), 6);
    EXPECT_EQ(reader.GetString("Name"), "Bo");
}

}  // namespace
}  // namespace ko
