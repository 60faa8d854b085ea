#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <set>
#include <vector>

#include "core/game_mode_define.h"
#include "core/game_random.h"
#include "core/game_util.h"

namespace core_test {
namespace {

TEST(GameModeDefineTest, EachModeHasItsMatchLengthAndLobbySize) {
    struct Row {
        int mode;
        float seconds;
        int players;
    };
    const Row rows[] = {
        {1, 60, 30}, {2, 45, 30},  {3, 60, 30},  {4, 60, 30},  {5, 60, 20},  {6, 60, 20},
        {7, 60, 20}, {8, 60, 20},  {9, 60, 20},  {10, 60, 20}, {11, 60, 20}, {12, 60, 20},
        {0, 60, 30}, {13, 60, 30}, {-1, 60, 30},  // outside 1..12: the default pair
    };
    for (const Row& row : rows) {
        const auto mode = static_cast<GameMode>(row.mode);
        EXPECT_EQ(GameModeDefine::TimeCount(mode), row.seconds) << "mode " << row.mode;
        EXPECT_EQ(GameModeDefine::MaxPlayerCount(mode), row.players) << "mode " << row.mode;
    }
}

// A balancing run shortens a match or shrinks a lobby through the writable fields: each
// mode's lookups read its own pair.
TEST(GameModeDefineTest, LookupsReadEachModesWritableFields) {
    using D = GameModeDefine;
    struct Row {
        GameMode mode;
        float* seconds;
        std::int32_t* players;
    };
    const Row rows[] = {
        {GameMode::CandyChallenge, &D::Mode1_CandyChallenge_TimeCount,
         &D::Mode1_CandyChallenge_MaxPlayerCount},
        {GameMode::CrossRoad, &D::Mode2_CrossRoad_TimeCount, &D::Mode2_CrossRoad_MaxPlayerCount},
        {GameMode::CrossBridge, &D::Mode3_CrossBridge_TimeCount, &D::Mode3_CrossBridge_MaxPlayerCount},
        {GameMode::TugWar, &D::Mode4_TugWar_TimeCount, &D::Mode4_TugWar_MaxPlayerCount},
        {GameMode::MarbleGame, &D::Mode5_MarbleGame_TimeCount, &D::Mode5_MarbleGame_MaxPlayerCount},
        {GameMode::CardGame, &D::Mode6_CardGame_TimeCount, &D::Mode6_CardGame_MaxPlayerCount},
        {GameMode::MarbleWall, &D::Mode7_MarbleWall_TimeCount, &D::Mode7_MarbleWall_MaxPlayerCount},
        {GameMode::GuessOrder, &D::Mode8_GuessOrder_TimeCount, &D::Mode8_GuessOrder_MaxPlayerCount},
        {GameMode::SeccretMessage, &D::Mode9_SecretMessage_TimeCount, &D::Mode9_SecretMessage_MaxPlayerCount},
        {GameMode::BossFight, &D::Mode10_BossFight_TimeCount, &D::Mode10_BossFight_MaxPlayerCount},
        {GameMode::GuessMarble, &D::Mode11_GuessMarble_TimeCount, &D::Mode11_GuessMarble_MaxPlayerCount},
        {GameMode::TextOrDie, &D::Mode12_TextOrDie_TimeCount, &D::Mode12_TextOrDie_MaxPlayerCount},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        const float seconds = *row.seconds;
        const std::int32_t players = *row.players;
        *row.seconds = 12;
        *row.players = 7;
        EXPECT_EQ(D::TimeCount(row.mode), 12);
        EXPECT_EQ(D::MaxPlayerCount(row.mode), 7);
        *row.seconds = seconds;
        *row.players = players;
    }
}

bool Contains(const std::vector<int>& list, int level) {
    return std::find(list.begin(), list.end(), level) != list.end();
}

TEST(GameUtilTest, EveryCandyLevelIsInAtMostOneDifficultyList) {
    EXPECT_TRUE(Contains(GameUtil::Difficulty_1, 13));
    for (int level = 0; level <= GameUtil::TotalSceneModelCount; ++level) {
        EXPECT_FALSE(Contains(GameUtil::Difficulty_1, level) && Contains(GameUtil::Difficulty_2, level))
            << level;
    }
    EXPECT_FALSE(Contains(GameUtil::Difficulty_1, 14) || Contains(GameUtil::Difficulty_2, 14));
}

TEST(GameRandomTest, NextStaysBelowTheUpperEndAndReachesEveryValue) {
    GameRandom random(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Next(0, 100);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 100);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 100u);
    // An empty or reversed range gives its lower end instead of failing.
    EXPECT_EQ(random.Next(7, 7), 7);
    EXPECT_EQ(random.Next(7, 3), 7);
}

TEST(GameRandomTest, TheSameSeedGivesTheSameSequence) {
    GameRandom a(99), b(99), c(100);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 20; ++i) {
        sa.push_back(a.Next(0, 1000));
        sb.push_back(b.Next(0, 1000));
        sc.push_back(c.Next(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    a.Seed(100);
    EXPECT_EQ(a.Next(0, 1000), sc.front());
}

TEST(GameRandomTest, TheClockSeedCountsTenMillionTicksPerSecondFromYearOne) {
    // 2001-01-01 00:00:00 UTC is 978307200 s after 1970 and 631139040000000000 ticks after year 1.
    using namespace std::chrono;
    const std::int64_t unixNowTicks = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                                          system_clock::now().time_since_epoch())
                                          .count();
    const std::int64_t epochTicks = 631139040000000000 - 978307200LL * 10'000'000;
    const auto expected = static_cast<std::uint32_t>(static_cast<std::uint64_t>(unixNowTicks + epochTicks));
    const std::uint32_t seed = GameRandom::ClockSeed();
    // Taken a moment apart: within one second of ticks.
    EXPECT_LT(static_cast<std::uint32_t>(seed - expected), 10'000'000u);
}

}  // namespace
}  // namespace core_test
