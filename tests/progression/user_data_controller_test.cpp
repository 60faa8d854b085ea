// What the game remembers between launches, under the keys existing installations use.
#include "core/user_data_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/progression/user_data_fixture.h"
#include "tests/store/test_support.h"

namespace {

using UserData = FreshInstall;

// The fixture closes the preferences before the test, so each getter here falls back to its own
// default. The closing check matters because a getter that stored its default would turn a mere
// read into a pending write.
TEST_F(UserData, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(UserDataController::GetLv(), 1);
    EXPECT_TRUE(UserDataController::GetVibrate());
    EXPECT_FALSE(UserDataController::IsRatingRequested());
    EXPECT_EQ(UserDataController::PlayCount(), 0);
    EXPECT_EQ(UserDataController::GetSeasonId(), 1);
    EXPECT_EQ(UserDataController::GetLvInSeason(), 1);
    EXPECT_EQ(UserDataController::GetAlivePlayerCount(), 456);
    EXPECT_EQ(UserDataController::GetSeasonModeList(), "2_1_4_3_5_6");
    EXPECT_EQ(UserDataController::GetHomePageIndex(), 1);
    EXPECT_EQ(UserDataController::GetWinCountForAI(GameMode::TugWar), 0);
    EXPECT_EQ(UserDataController::GetAIDifficulty(GameMode::TugWar), 0);
    // Reading writes nothing: the defaults are not stored.
    EXPECT_FALSE(store().HasPendingWrites());
}

// Each row writes through the controller, then reads twice: once from the store by the literal
// key, once through the getter. A key renamed on both the write and the read side would still pass
// the second check, but not the first.
TEST_F(UserData, EachValueLivesUnderItsKey) {
    struct Case {
        const char* key;
        std::function<void()> write;
        int stored;
        std::function<int()> read;
    };
    // The values differ from the fresh-install defaults, so a setter that wrote nothing would
    // show: Vibrate is turned off because it defaults to on, and HomePageIndex goes to 0 because
    // it defaults to 1. Switches are stored as 0 or 1, and a language as its enum number, 5 for
    // Korean.
    const Case cases[] = {
        {"Lv", [] { UserDataController::SetLv(12); }, 12, [] { return UserDataController::GetLv(); }},
        {"SeasonId", [] { UserDataController::SetSeasonId(3); }, 3,
         [] { return UserDataController::GetSeasonId(); }},
        {"LvInSeason", [] { UserDataController::SetLvInSeason(4); }, 4,
         [] { return UserDataController::GetLvInSeason(); }},
        {"AlivePlayerCount", [] { UserDataController::SetAlivePlayerCount(97); }, 97,
         [] { return UserDataController::GetAlivePlayerCount(); }},
        {"HomePageIndex", [] { UserDataController::SetHomePageIndex(0); }, 0,
         [] { return UserDataController::GetHomePageIndex(); }},
        {"Vibrate", [] { UserDataController::SetVibrate(false); }, 0,
         [] { return int(UserDataController::GetVibrate()); }},
        {"IsRatingRequested", [] { UserDataController::SetRatingRequest(true); }, 1,
         [] { return int(UserDataController::IsRatingRequested()); }},
        {"WinCount", [] { UserDataController::SetPlayCount(); }, 1,
         [] { return UserDataController::PlayCount(); }},
        {"MG_LocalLanguage", [] { UserDataController::SetLocalLanguage(Localize::Korean); }, 5,
         [] { return int(UserDataController::GetLocalLanguage()); }},
    };
    for (const auto& c : cases) {
        c.write();
        // The fallback -100 matches no expected value, so a missing key fails here instead of
        // passing as a stored 0.
        EXPECT_EQ(store().GetInt(c.key, -100), c.stored) << c.key;
        EXPECT_EQ(c.read(), c.stored) << c.key;
    }

    UserDataController::SetSeasonModeList("3_5_6");
    EXPECT_EQ(store().GetString("SeasonModeList"), "3_5_6");
    EXPECT_EQ(UserDataController::GetSeasonModeList(), "3_5_6");

    // SetPlayCount takes no number; each call adds one. The WinCount row above already made one
    // call, so two more give 3.
    UserDataController::SetPlayCount();
    UserDataController::SetPlayCount();
    EXPECT_EQ(UserDataController::PlayCount(), 3);
}

// A switch is compared with exactly 1, not tested for being nonzero, so a stored 2 or -1 reads as
// off.
TEST_F(UserData, SwitchesAreOnOnlyWhenTheStoredNumberIsOne) {
    const struct {
        int stored;
        bool on;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        store().SetInt("Vibrate", c.stored);
        store().SetInt("IsRatingRequested", c.stored);
        EXPECT_EQ(UserDataController::GetVibrate(), c.on) << c.stored;
        EXPECT_EQ(UserDataController::IsRatingRequested(), c.on) << c.stored;
    }
    // A switch stored as text reads as unset, that is, as its default.
    store().SetString("Vibrate", "1");
    // The loop left -1 under this key, which reads as off, so true here shows that the text took
    // the number's place and the default answered.
    EXPECT_TRUE(UserDataController::GetVibrate());
}

// Each mode counts its wins under WinCountForAI_ followed by the mode's name, spelled as in the
// enum. Those spellings are part of the stored keys, so changing one would lose the streaks
// already saved under it.
TEST_F(UserData, WinStreaksArePerModeAndResetOnALoss) {
    for (int i = 0; i < 3; ++i) UserDataController::AddWinCountForAI(GameMode::TugWar);
    UserDataController::AddWinCountForAI(GameMode::SeccretMessage);
    UserDataController::AddWinCountForAI(GameMode::CandyChallenge);

    EXPECT_EQ(store().GetInt("WinCountForAI_TugWar"), 3);
    EXPECT_EQ(store().GetInt("WinCountForAI_SeccretMessage"), 1);
    EXPECT_EQ(store().GetInt("WinCountForAI_CandyChallenge"), 1);
    // Three wins halve to 1, the remainder being dropped.
    EXPECT_EQ(UserDataController::GetAIDifficulty(GameMode::TugWar), 1);
    EXPECT_EQ(UserDataController::GetWinCountForAI(GameMode::CrossRoad), 0);

    UserDataController::ResetWinCountForAI(GameMode::TugWar);
    // With -1 as the fallback, a result of 0 proves that the reset stores a zero and does not
    // remove the key.
    EXPECT_EQ(store().GetInt("WinCountForAI_TugWar", -1), 0);
    EXPECT_EQ(UserDataController::GetAIDifficulty(GameMode::TugWar), 0);
    EXPECT_EQ(UserDataController::GetWinCountForAI(GameMode::SeccretMessage), 1);
}

// The halving is held between 0 and 5: 9 gives 4, 10 gives 5, 250 stays at 5 and -7 gives 0.
TEST_F(UserData, DifficultyIsHalfTheStreakFromZeroToFive) {
    const struct {
        int streak;
        int difficulty;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {9, 4}, {10, 5}, {11, 5}, {250, 5}, {-7, 0}};
    for (const auto& c : cases) {
        // Writing the store directly reaches streaks that adding wins one by one could not, such
        // as -7.
        store().SetInt("WinCountForAI_BossFight", c.streak);
        EXPECT_EQ(UserDataController::GetAIDifficulty(GameMode::BossFight), c.difficulty) << c.streak;
    }
}

TEST_F(UserData, SaveAllDataMakesTheChangesDurableAtOnce) {
    ko::test::ScratchDir dir;
    // This replaces the fixture's in-memory store with one kept in a directory, which the test
    // needs to look at the disk.
    ko::Prefs::Open(dir.path());
    UserDataController::SetSeasonId(2);
    UserDataController::SetLvInSeason(5);
    UserDataController::SetAlivePlayerCount(120);
    // A second store opened on the same directory sees what has reached the disk, so the missing
    // key shows that the setters alone have not saved yet.
    EXPECT_FALSE(ko::Store::Open(dir.path()).HasKey("SeasonId"));

    UserDataController::SaveAllData();
    // The directory is opened afresh because the check must read what was written, not the values
    // the controller holds in memory.
    ko::Store disk = ko::Store::Open(dir.path());
    EXPECT_EQ(disk.GetInt("SeasonId"), 2);
    EXPECT_EQ(disk.GetInt("LvInSeason"), 5);
    EXPECT_EQ(disk.GetInt("AlivePlayerCount"), 120);
}

}  // namespace
