/*
 * Exercises the event record, which pairs an id with a map from parameter names to std::any
 * values. Values go in through AddParam or straight through the map, and the caller must read them
 * back with the type they were stored as.
 */
#include "core/c_event.h"

#include <gtest/gtest.h>

#include <string>

namespace core_test {
namespace {

using Pellion::Game::Common::CEvent;
using Pellion::Game::Common::EGameEvent;

TEST(CEventTest, ARecordBuiltWithoutAnIdHasIdZeroAndNoParameters) {
    CEvent record;
    EXPECT_EQ(static_cast<int>(record.GetEventId()), 0);
    EXPECT_EQ(record.GetParamCount(), 0u);
    EXPECT_EQ(CEvent(EGameEvent::OpenTable).GetEventId(), EGameEvent::OpenTable);
}

TEST(CEventTest, ParametersAreReplacedByNameAndAbsentOnesAreEmpty) {
    CEvent record(EGameEvent::StageStart);
    record.AddParam("level", 3);
    record.AddParam("name", std::string("Mia"));
    // The second "level" overwrites 3 with 4, so the count below is 2, not 3.
    record.AddParam("level", 4);

    EXPECT_EQ(record.GetParamCount(), 2u);
    EXPECT_EQ(std::any_cast<int>(record.GetParam("level")), 4);
    EXPECT_EQ(std::any_cast<std::string>(record.GetParam("name")), "Mia");
    EXPECT_TRUE(record.HasParam("name"));
    EXPECT_FALSE(record.HasParam("missing"));
    EXPECT_FALSE(record.GetParam("missing").has_value());
}

TEST(CEventTest, TheParameterListIsTheRecordsOwnMap) {
    CEvent record;
    // GetParamList hands out a reference, so this insertion changes the record itself.
    record.GetParamList()["x"] = 1.5f;
    EXPECT_TRUE(record.HasParam("x"));
    EXPECT_EQ(record.GetParamCount(), 1u);
}

}  // namespace
}  // namespace core_test
