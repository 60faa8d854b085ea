// What the game remembers between launches, under the keys existing installations use.
#include "core/user_data_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "tests/progression/user_data_fixture.h"
#include "tests/store/test_support.h"

namespace {

using UserData = FreshInstall;

// Calls the getters on an empty store, so the values that come back are their fallbacks. A changed
// fallback alters what a player sees who has never saved that value.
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

// Pairs the typed setters and getters with the raw key and number in the store. A setter and
// getter that both moved to a new key would still agree with each other, but the raw read would
// fail, and existing saves would no longer be found.
TEST_F(UserData, EachValueLivesUnderItsKey) {
    struct Case {
        const char* key;
        std::function<void()> write;
        // Expected both in the store and from the getter, so switches and the language are
        // compared as numbers: false is 0, true is 1, Localize::Korean is 5.
        int stored;
        std::function<int()> read;
    };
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
        // The fallback -100 matches no row, so a key that was never written fails here. With a
        // fallback of 0, the rows that store 0 would pass without any write.
        EXPECT_EQ(store().GetInt(c.key, -100), c.stored) << c.key;
        EXPECT_EQ(c.read(), c.stored) << c.key;
    }

    UserDataController::SetSeasonModeList("3_5_6");
    EXPECT_EQ(store().GetString("SeasonModeList"), "3_5_6");
    EXPECT_EQ(UserDataController::GetSeasonModeList(), "3_5_6");

    // SetPlayCount takes no number: each call adds one. The WinCount row above already counted one
    // play, so two more make 3.
    UserDataController::SetPlayCount();
    UserDataController::SetPlayCount();
    EXPECT_EQ(UserDataController::PlayCount(), 3);
}

TEST_F(UserData, SwitchesAreOnOnlyWhenTheStoredNumberIsOne) {
    const struct {
        int stored;
        bool on;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        // Written straight to the store, since the setters take a bool and could not produce 2 or
        // -1.
        store().SetInt("Vibrate", c.stored);
        store().SetInt("IsRatingRequested", c.stored);
        EXPECT_EQ(UserDataController::GetVibrate(), c.on) << c.stored;
        EXPECT_EQ(UserDataController::IsRatingRequested(), c.on) << c.stored;
    }
    // A switch stored as text reads as unset, that is, as its default.
    store().SetString("Vibrate", "1");
    // The loop left -1 here, which reads as off, so true shows that the text has replaced the
    // number and the default applies.
    EXPECT_TRUE(UserDataController::GetVibrate());
}

TEST_F(UserData, WinStreaksArePerModeAndResetOnALoss) {
    for (int i = 0; i < 3; ++i) UserDataController::AddWinCountForAI(GameMode::TugWar);
    UserDataController::AddWinCountForAI(GameMode::SeccretMessage);
    UserDataController::AddWinCountForAI(GameMode::CandyChallenge);

    // The key is "WinCountForAI_" followed by the mode's name exactly as the enum spells it.
    // Respelling a mode in the key would start its streak again from zero, as the saved count
    // stays under the old key.
    EXPECT_EQ(store().GetInt("WinCountForAI_TugWar"), 3);
    EXPECT_EQ(store().GetInt("WinCountForAI_SeccretMessage"), 1);
    EXPECT_EQ(store().GetInt("WinCountForAI_CandyChallenge"), 1);
    // Three wins halve to 1, as the division drops the remainder.
    EXPECT_EQ(UserDataController::GetAIDifficulty(GameMode::TugWar), 1);
    EXPECT_EQ(UserDataController::GetWinCountForAI(GameMode::CrossRoad), 0);

    UserDataController::ResetWinCountForAI(GameMode::TugWar);
    // The fallback of -1 tells a stored zero from a missing key: a reset writes 0 and does not
    // remove the entry.
    EXPECT_EQ(store().GetInt("WinCountForAI_TugWar", -1), 0);
    EXPECT_EQ(UserDataController::GetAIDifficulty(GameMode::TugWar), 0);
    EXPECT_EQ(UserDataController::GetWinCountForAI(GameMode::SeccretMessage), 1);
}

// The streak is halved with the remainder dropped, then held between 0 and 5: 9 gives 4, 10 gives
// 5, and 250 still gives 5. A negative streak of -7 gives 0, not -3.
TEST_F(UserData, DifficultyIsHalfTheStreakFromZeroToFive) {
    const struct {
        int streak;
        int difficulty;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {9, 4}, {10, 5}, {11, 5}, {250, 5}, {-7, 0}};
    for (const auto& c : cases) {
        store().SetInt("WinCountForAI_BossFight", c.streak);
        EXPECT_EQ(UserDataController::GetAIDifficulty(GameMode::BossFight), c.difficulty) << c.streak;
    }
}

// A damaged or hand-edited save is read within what each value can mean.
TEST_F(UserData, StoredValuesAreReadWithinTheirRange) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const struct {
        const char* key;
        int stored;
        int read;
        // Getters without parameters are passed directly; the streak getter needs a mode, so its
        // row wraps it in a lambda.
        std::function<int()> get;
    } cases[] = {
        {"Lv", 0, 1, UserDataController::GetLv},
        {"Lv", kMin, 1, UserDataController::GetLv},
        {"Lv", 37, 37, UserDataController::GetLv},
        {"WinCount", -1, 0, UserDataController::PlayCount},
        {"WinCount", kMin, 0, UserDataController::PlayCount},
        {"WinCountForAI_TugWar", -5, 0,
         [] { return UserDataController::GetWinCountForAI(GameMode::TugWar); }},
        {"SeasonId", 0, 1, UserDataController::GetSeasonId},
        {"SeasonId", -3, 1, UserDataController::GetSeasonId},
        {"SeasonId", 41, 41, UserDataController::GetSeasonId},
        {"AlivePlayerCount", -1, 2, UserDataController::GetAlivePlayerCount},
        {"AlivePlayerCount", 0, 2, UserDataController::GetAlivePlayerCount},
        {"AlivePlayerCount", 457, 456, UserDataController::GetAlivePlayerCount},
        {"AlivePlayerCount", kMax, 456, UserDataController::GetAlivePlayerCount},
        {"AlivePlayerCount", 57, 57, UserDataController::GetAlivePlayerCount},
    };
    for (const auto& c : cases) {
        // Rows that share a key overwrite one another, so each is judged on its own number. Values
        // out of range go to the nearest bound, not to the default: an AlivePlayerCount of -1
        // reads as 2, although a fresh install reads 456.
        store().SetInt(c.key, c.stored);
        EXPECT_EQ(c.get(), c.read) << c.key << " = " << c.stored;
    }

    // The largest counts still grow by one, never wrap below zero (nor overflow: signed
    // overflow is undefined, and the sanitizer run stops on it).
    const struct {
        const char* key;
        std::function<void()> addOne;
        std::function<int()> get;
    } counts[] = {
        {"WinCount", UserDataController::SetPlayCount, UserDataController::PlayCount},
        {"WinCountForAI_TugWar", [] { UserDataController::AddWinCountForAI(GameMode::TugWar); },
         [] { return UserDataController::GetWinCountForAI(GameMode::TugWar); }},
    };
    for (const auto& c : counts) {
        // Starting from the largest int leaves no room for a plain increment.
        store().SetInt(c.key, kMax);
        // The baseline is what the getter reports, not kMax, so a getter may cap the count as long
        // as the cap lies above a million.
        const int before = c.get();
        EXPECT_GT(before, 1'000'000) << c.key;
        c.addOne();
        EXPECT_GE(c.get(), before) << c.key;
        // The raw number is checked too, so the stored count itself may not fall below what was
        // read before the increment.
        EXPECT_GE(store().GetInt(c.key), before) << c.key;
    }
    // The loop leaves the TugWar streak huge, and the difficulty must still stop at its top value.
    EXPECT_EQ(UserDataController::GetAIDifficulty(GameMode::TugWar), 5);
}

TEST_F(UserData, SaveAllDataMakesTheChangesDurableAtOnce) {
    ko::test::ScratchDir dir;
    // From here the setters work on a store backed by the scratch directory instead of the one in
    // memory.
    ko::Prefs::Open(dir.path());
    UserDataController::SetSeasonId(2);
    UserDataController::SetLvInSeason(5);
    UserDataController::SetAlivePlayerCount(120);
    // A second store opened on the same directory sees only what has reached the disk. The missing
    // key shows that the setters alone leave their changes pending, so the save below is what
    // writes them.
    EXPECT_FALSE(ko::Store::Open(dir.path()).HasKey("SeasonId"));

    UserDataController::SaveAllData();
    // Opened again after the save, because reading through Prefs would show the values in memory
    // whether or not they had been written.
    ko::Store disk = ko::Store::Open(dir.path());
    EXPECT_EQ(disk.GetInt("SeasonId"), 2);
    EXPECT_EQ(disk.GetInt("LvInSeason"), 5);
    EXPECT_EQ(disk.GetInt("AlivePlayerCount"), 120);
}

}  // namespace
