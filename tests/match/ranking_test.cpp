/*
 * Checks how the simulator orders its participants and how single records are updated. The fixture
 * fills a lobby, runs it until the match is going and then leaves the records alone, so tests
 * write progress, state and time directly, sort, and read the places back. Records are looked up
 * by id in the probe's list, whose order the sort doesn't touch, while places come from the
 * simulator's own list.
 */
#include <gtest/gtest.h>

#include "match/fake_player_manager.h"
#include "match_fixture.h"

namespace match_test {
namespace {

// A filled lobby in a mode without a progress simulation, so only the test moves records.
class RankingTest : public MatchTest {
protected:
    RankingTest() : sim(MakeSimulator(static_cast<GameMode>(0))) {
        sim.RunPlayerJoinSimultor(1.0f);
        StepUntil([&] { return sim.gameState == FakeGameState::Running; });
    }
    // Works because ids match positions in the probe's list; `at` throws for an id outside the
    // lobby.
    PlayerInfo& Record(int id) { return *probe.records.at(size_t(id)); }
    // Places count from 1, as MyRank does. A record absent from the list would yield the list's
    // size + 1.
    int Place(int id) const {
        const auto& list = sim.PlayerInfos();
        return int(std::find(list.begin(), list.end(), probe.records.at(size_t(id))) - list.begin()) + 1;
    }

    // Declared before `sim`, so it exists when the constructor's initializer makes the simulator.
    MatchProbe probe;
    FakePlayerManager& sim;
};

// Survivors, then those still in play, then the eliminated: a loser never reads above
// someone still in the match, whatever the progress (all of a mode's records may sit at 0).
TEST_F(RankingTest, SurvivorsThenThoseInPlayThenTheOutEachByProgressThenTheEarlierFinisher) {
    // Expected order: 2 survives and leads with only 0.5; 4, 3 and 5 are at 1 and ordered by time;
    // 0 follows with 0.6. Record 1 has 0.8 but is out, so it stands below everyone in play and
    // above 6, which is out at 0.
    Record(1).progress = 0.8f;
    Record(1).state = PlayerProgressState::Lose;
    Record(2).progress = 0.5f;
    Record(2).state = PlayerProgressState::Win;
    Record(3).progress = 1;
    Record(3).winTimeCost = 12;
    Record(4).progress = 1;
    Record(4).winTimeCost = 9.5f;
    Record(5).progress = 1;  // finished without a recorded time: after the timed finishers
    Record(0).progress = 0.6f;
    Record(6).state = PlayerProgressState::Lose;  // out at 0, tied with those in play at 0

    int updates = probe.rankUpdates;
    sim.SortPlayerRank();
    EXPECT_EQ(probe.rankUpdates, updates + 1);
    EXPECT_EQ(Place(2), 1);
    EXPECT_EQ(Place(4), 2);
    EXPECT_EQ(Place(3), 3);
    EXPECT_EQ(Place(5), 4);
    EXPECT_EQ(Place(0), 5);
    EXPECT_EQ(sim.MyRank(), 5);
    const int n = int(sim.PlayerInfos().size());
    EXPECT_EQ(Place(1), n - 1);
    EXPECT_EQ(Place(6), n);
    // Indices 5 to n - 3 hold the untouched records, still in play at 0.
    for (int i = 5; i < n - 2; ++i) EXPECT_EQ(sim.PlayerInfos()[size_t(i)]->progress, 0);

    // Now two survivors compete, and progress 1 beats the 0.5 of record 2.
    Record(0).progress = 1;
    Record(0).state = PlayerProgressState::Win;
    Record(0).winTimeCost = 1;
    sim.SortPlayerRank();
    EXPECT_EQ(sim.MyRank(), 1);
    EXPECT_EQ(sim.PlayerInfos()[0], sim.MyPlayerInfo());
}

TEST_F(RankingTest, ARecordWithANaNProgressRanksLastAndTheSortStaysSound) {
    // Progress repeats every seven ids, so the sort also meets ties. NaN compares false with every
    // number, which would break the strict ordering a sort relies on unless the comparison gives
    // it a definite place.
    for (int id = 0; id < 30; ++id) Record(id).progress = float(id % 7) / 7;
    Record(9).progress = std::numeric_limits<float>::quiet_NaN();
    sim.SortPlayerRank();
    EXPECT_EQ(Place(9), 30);
    EXPECT_EQ(sim.PlayerInfos().size(), 30u);
}

// The state passed in selects what is written: InChallenge sets progress alone, clamped to 1, and
// leaves a decided state standing; Win or Lose sets the state alone and ignores the progress
// given.
TEST_F(RankingTest, UpdatesSetProgressOrStateAsTheGivenStateSays) {
    using S = PlayerProgressState;
    struct Case {
        int id;
        float progressBefore;
        S stateBefore;
        float progress;
        S state;
        float progressAfter;
        S stateAfter;
    };
    const Case cases[] = {
        {0, 0.2f, S::InChallenge, 1.7f, S::InChallenge, 1.0f, S::InChallenge},  // clamped
        {0, 0.3f, S::InChallenge, 0.4f, S::Win, 0.3f, S::Win},                  // the decision only
        {0, 0.3f, S::InChallenge, -1.0f, S::Lose, 0.3f, S::Lose},
        {0, 0.5f, S::Win, 0.9f, S::InChallenge, 0.9f, S::Win},  // never back to playing
        {0, 0.4f, S::Lose, 0.9f, S::Win, 0.4f, S::Win},
        {7, 0.0f, S::InChallenge, 0.25f, S::Lose, 0.0f, S::Lose},
        {7, 0.1f, S::Lose, 0.6f, S::InChallenge, 0.6f, S::Lose},
    };
    int updates = probe.rankUpdates;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "id " << c.id << ": " << c.progress << ", state " << static_cast<int>(c.state));
        PlayerInfo& record = Record(c.id);
        // Rows reuse the same ids, so each sets its full starting point and depends on no earlier
        // row.
        record.progress = c.progressBefore;
        record.state = c.stateBefore;
        if (record.isMine)
            sim.UpdateMinePlayerInfo(c.progress, c.state);
        else
            sim.UpdateFakePlayerInfo(c.id, c.progress, c.state);
        EXPECT_FLOAT_EQ(record.progress, c.progressAfter);
        EXPECT_EQ(record.state, c.stateAfter);
    }

    // An id that nobody has must change no record at all, so the whole lobby is compared with this
    // snapshot.
    std::vector<std::pair<float, PlayerProgressState>> before;
    for (PlayerInfo* p : probe.records) before.emplace_back(p->progress, p->state);
    sim.UpdateFakePlayerInfo(77, 0.9f, PlayerProgressState::Lose);  // nobody has id 77
    for (size_t i = 0; i < probe.records.size(); ++i) {
        EXPECT_EQ(probe.records[i]->progress, before[i].first);
        EXPECT_EQ(probe.records[i]->state, before[i].second);
    }
    EXPECT_EQ(probe.rankUpdates, updates) << "updates neither sort nor broadcast";
}

}  // namespace
}  // namespace match_test
