#include "modes/red_light/finish_line.h"

#include <gtest/gtest.h>

namespace {

struct ProgressCase {
    float gap, length;
    std::optional<float> progress;
};

TEST(FinishLineTest, ProgressRunsFromTheStartToTheLineAndEndsWhenItIsCrossed) {
    const ProgressCase cases[] = {
        {40, 40, 0.0f},              // on the start line
        {10, 40, 0.75f},             // three quarters of the way
        {0, 40, 1.0f},               // on the line, not yet across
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

}  // namespace
