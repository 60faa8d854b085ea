#include "modes/red_light/finish_line.h"

#include <gtest/gtest.h>

#include "ui/rank_ui_item.h"

namespace {

struct ProgressCase {
    float gap, length;
    std::optional<float> progress;
};

TEST(FinishLineTest, ProgressRunsFromTheStartToTheLineAndEndsWhenItIsCrossed) {
    const ProgressCase cases[] = {
        {40, 40, 0.0f},              // on the start line
        {10, 40, 0.75f},             // three quarters of the way
        {0, 40, 0.99f},              // on the line, not yet across
        {0.1f, 40, 0.99f},           // a stride short: not yet across either
        {50, 40, 0.0f},              // behind the start: never below zero
        {-0.01f, 40, std::nullopt},  // across
        {5, 0, 0.0f},                // a track without length shows nothing until crossed
    };
    for (const ProgressCase& c : cases) {
        auto got = red_light::ProgressToFinish(c.gap, c.length);
        ASSERT_EQ(got.has_value(), c.progress.has_value()) << "gap " << c.gap;
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.progress) << "gap " << c.gap;
        }
    }
}

// A runner standing a hair short of the line is shot at the time-out; its row must not tell
// it that it is through.
TEST(FinishLineTest, ARowReadsHundredPercentOnlyOnceTheLineIsCrossed) {
    for (float gap : {0.0f, 0.05f, 0.19f, 0.4f}) {
        auto progress = red_light::ProgressToFinish(gap, 40);
        ASSERT_TRUE(progress.has_value());
        EXPECT_NE(RankUIItem::PercentText(*progress), "100%") << "gap " << gap;
    }
    EXPECT_EQ(RankUIItem::PercentText(1.0f), "100%");  // what a crossing sets
}

}  // namespace
