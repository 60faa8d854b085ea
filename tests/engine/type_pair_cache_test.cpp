#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/type_pair_cache.h"

namespace {

// Many neighbouring addresses, as a program's class records are: every answer is kept through
// the table's growth, a pair is not its reverse, and a pair never stored is not found.
TEST(TypePairCacheTest, KeepsEveryAnswerThroughGrowthAndFindsNothingElse) {
    std::vector<char> a(300), b(8);
    ko::TypePairCache cache;
    auto answer = [](size_t i, size_t j) { return (i * 7 + j) % 3 == 0; };
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j) cache.Insert(&a[i], &b[j], answer(i, j));
    EXPECT_EQ(cache.size(), a.size() * b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j) {
            const bool* kept = cache.Find(&a[i], &b[j]);
            ASSERT_NE(kept, nullptr) << i << "," << j;
            EXPECT_EQ(*kept, answer(i, j)) << i << "," << j;
            EXPECT_EQ(cache.Find(&b[j], &a[i]), nullptr);
        }
    }
    char other = 0;
    EXPECT_EQ(cache.Find(&other, &b[0]), nullptr);
    EXPECT_EQ(ko::TypePairCache().Find(&a[0], &b[0]), nullptr);

    cache.Insert(&a[0], &b[0], !answer(0, 0));  // a second answer replaces the first
    EXPECT_EQ(*cache.Find(&a[0], &b[0]), !answer(0, 0));
    EXPECT_EQ(cache.size(), a.size() * b.size());
}

}  // namespace
