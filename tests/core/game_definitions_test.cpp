/*
 * Checks the candy difficulty lists and the random number generator. The generator tests cover the
 * half-open range, repeatable sequences for a seed, and the seed taken from the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

#include "core/game_random.h"
#include "core/game_util.h"

namespace core_test {
namespace {

bool Contains(const std::vector<int>& list, int level) {
    return std::find(list.begin(), list.end(), level) != list.end();
}

TEST(GameUtilTest, EveryCandyLevelIsInAtMostOneDifficultyList) {
    EXPECT_TRUE(Contains(GameUtil::Difficulty_1, 13));
    // The upper bound is included, so the last level is checked as well. Level 14 below is in
    // neither list, which is why the rule is "at most one" and not "exactly one".
    for (int level = 0; level <= GameUtil::TotalSceneModelCount; ++level) {
        EXPECT_FALSE(Contains(GameUtil::Difficulty_1, level) && Contains(GameUtil::Difficulty_2, level))
            << level;
    }
    EXPECT_FALSE(Contains(GameUtil::Difficulty_1, 14) || Contains(GameUtil::Difficulty_2, 14));
}

TEST(GameRandomTest, NextStaysBelowTheUpperEndAndReachesEveryValue) {
    // The fixed seed gives the same 2000 draws on each run, so finding all 100 values does not
    // depend on luck.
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
    // Seeding again discards the 20 draws already made: the next value is the first one c gave
    // with seed 100.
    a.Seed(100);
    EXPECT_EQ(a.Next(0, 1000), sc.front());
}

TEST(GameRandomTest, TheClockSeedCountsTenMillionTicksPerSecondFromYearOne) {
    // 2001-01-01 00:00:00 UTC is 978307200 s after 1970 and 631139040000000000 ticks after year 1.
    using namespace std::chrono;
    const std::int64_t unixNowTicks = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                                          system_clock::now().time_since_epoch())
                                          .count();
    // Ticks from year 1 to 1970: 631139040000000000 - 9783072000000000 = 621355968000000000.
    const std::int64_t epochTicks = 631139040000000000 - 978307200LL * 10'000'000;
    const auto expected = static_cast<std::uint32_t>(static_cast<std::uint64_t>(unixNowTicks + epochTicks));
    // Read after `expected`, so the difference is small and positive. Unsigned subtraction keeps
    // it right even if the low 32 bits wrap between the two readings.
    const std::uint32_t seed = GameRandom::ClockSeed();
    // Taken a moment apart: within one second of ticks.
    EXPECT_LT(static_cast<std::uint32_t>(seed - expected), 10'000'000u);
}

}  // namespace
}  // namespace core_test
