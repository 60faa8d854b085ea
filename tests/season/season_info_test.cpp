/*
 * Checks which game each level of a season plays and how the place in a season is stored. The
 * expected modes are held as text in kRows, twenty seasons of six levels, and ModesOf turns the
 * looked-up modes into the same text for comparison. Numbers outside the table are tried too: a
 * season wraps into a row, while a level outside 1 to 6 logs an error and gives a fixed mode.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "core/user_data_controller.h"
#include "platform/engine/log.h"
#include "platform/store/prefs.h"
#include "progression/season_info.h"

namespace {

class SeasonInfoTest : public ::testing::Test {
protected:
    void SetUp() override { ko::Prefs::Close(); }
    void TearDown() override { ko::Prefs::Close(); }
};

// The season lists as the designers wrote them, one row per line.
constexpr const char* kRows =
    "2 1 4 3 5 10\n1 2 3 4 7 10\n1 9 2 8 3 10\n2 8 3 7 4 10\n3 7 4 2 5 10\n"
    "4 6 5 1 7 10\n5 4 6 9 8 10\n6 3 7 8 9 10\n7 2 8 6 1 10\n8 1 9 5 2 10\n"
    "9 8 1 4 3 10\n1 7 2 3 4 10\n2 6 3 1 5 10\n3 5 4 9 6 10\n4 3 5 8 7 10\n"
    "5 2 6 7 8 10\n6 1 7 5 9 10\n7 9 8 4 1 10\n8 7 9 3 2 10\n9 6 1 2 3 10\n";

// Sets the season on the caller's object, then joins the modes of levels 1 to 6 with single
// spaces, so the result compares directly with a line of kRows.
std::string ModesOf(SeasonInfo& info, int season) {
    info.season = season;
    std::ostringstream row;
    for (int lv = 1; lv <= 6; ++lv) row << (lv > 1 ? " " : "") << static_cast<int>(info.GetRandomMode(lv));
    return row.str();
}

TEST_F(SeasonInfoTest, EverySeasonPlaysItsRowOfTheTableAndSeasonsRepeatAfterTwenty) {
    SeasonInfo info;
    std::istringstream rows(kRows);
    std::vector<std::string> table;
    for (std::string line; std::getline(rows, line);) table.push_back(line);
    ASSERT_EQ(table.size(), 20u);
    for (int season = 1; season <= 60; ++season)
        EXPECT_EQ(ModesOf(info, season), table[size_t((season - 1) % 20)]) << "season " << season;
    EXPECT_EQ(ModesOf(info, 21), "2 1 4 3 5 10");
    // A damaged save with a season below 1 still gets a row.
    EXPECT_EQ(ModesOf(info, 0), table[19]);
    EXPECT_EQ(ModesOf(info, -19), table[0]);
    // Here season - 1 no longer fits in an int. Its true value, -2147483649, leaves -9 when
    // divided by 20, and wrapping that upwards gives index 11.
    EXPECT_EQ(ModesOf(info, std::numeric_limits<int>::min()), table[11]);
}

TEST_F(SeasonInfoTest, ALevelOutsideTheSeasonLogsAndFallsBackToTheCandyChallenge) {
    std::vector<std::string> lines;
    auto previous = ko::Debug::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    SeasonInfo info;
    for (int lv : {7, 0, -2}) EXPECT_EQ(info.GetRandomMode(lv), GameMode::CandyChallenge) << lv;
    ko::Debug::SetSink(previous);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Error lv to get RandomMode: 7", "Error lv to get RandomMode: 0",
                                        "Error lv to get RandomMode: -2"}));
}

TEST_F(SeasonInfoTest, LoadsAndSavesThePosition) {
    SeasonInfo fresh = SeasonInfo::LoadSeasonData();
    EXPECT_EQ(fresh.season, 1);
    EXPECT_EQ(fresh.lvInSeason, 1);
    EXPECT_EQ(fresh.alivePlayerCount, 456);
    EXPECT_EQ(fresh.curGameMode, GameMode::CrossRoad);
    EXPECT_TRUE(fresh.IsNewSeason());
    EXPECT_EQ(fresh.MaxLvInSeason, 6);
    EXPECT_EQ(fresh.DefaultAlivePlayerCount, 456);

    fresh.season = 7;
    fresh.lvInSeason = 4;
    fresh.alivePlayerCount = 61;
    fresh.SaveData();
    EXPECT_EQ(UserDataController::GetSeasonId(), 7);
    EXPECT_EQ(UserDataController::GetLvInSeason(), 4);
    EXPECT_EQ(UserDataController::GetAlivePlayerCount(), 61);

    // The mode was not touched before saving, so the loaded one must be worked out from season 7
    // and level 4: the fourth number of "5 4 6 9 8 10".
    SeasonInfo again = SeasonInfo::LoadSeasonData();
    EXPECT_EQ(again.season, 7);
    EXPECT_EQ(again.lvInSeason, 4);
    EXPECT_EQ(again.alivePlayerCount, 61);
    EXPECT_EQ(again.curGameMode, GameMode::SeccretMessage);  // row 7, level 4
    EXPECT_FALSE(again.IsNewSeason());
}

}  // namespace
