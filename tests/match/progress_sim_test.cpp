/*
 * Plays the progress simulation of each kind of mode through whole matches and compares it with a
 * prediction made from the random source. Start arranges a lobby and, at the moment the match
 * begins, stores the participants' order and reseeds the global source. After the match SetupDraws
 * seeds it alike and repeats the draws in that order, which gives each opponent's check interval.
 * PeriodReaching turns an interval into the half-second period at which the check must fall, and
 * the tests hold that against the announcements gathered by the probe. The replay works only while
 * its draws match the simulation's in number, order and range.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/game_mode_define.h"
#include "match/fake_player_manager.h"
#include "match_fixture.h"
#include "platform/engine/random.h"

namespace match_test {
namespace {

// Moves every record's progress at random each frame, as characters would, so that the
// ranking sort reorders the list at every period.
class RankShuffler : public ko::Component {
public:
    // Borrowed from the probe, so the component must be destroyed before that probe's scope ends.
    // It stays null until Shuffle assigns it after AddComponent, which is why Update tests for
    // null.
    std::vector<PlayerInfo*>* records = nullptr;
    void Update() override {
        if (!records) return;
        for (PlayerInfo* p : *records) p->progress = rng.Range(0, 1);
    }

private:
    // A private source with a fixed seed: the shuffle repeats from run to run and takes nothing
    // from the global source the simulation draws on.
    ko::SeededRandom rng{99};
};

// The period (1-based) in which a check that accumulates 0.5 s per period reaches `interval`.
int PeriodReaching(float interval) {
    // An interval of 5.7 gives 12, since 5.5 s falls short and 6.0 s reaches it. Anything up to
    // 0.5, zero included, gives 1. Steps of 0.5 add up exactly in a float, so no rounding error
    // shifts the result.
    int k = 1;
    float timer = 0.5f;
    while (timer < interval) {
        timer += 0.5f;
        ++k;
    }
    return k;
}

class ProgressSimTest : public MatchTest {
protected:
    static constexpr uint32_t kSeed = 2024;

    // Runs a lobby of `mode`; at the start of the match `onStart` may adjust the records,
    // then the global source is reseeded so the simulation's set-up draws are known.
    FakePlayerManager& Start(GameMode mode, MatchProbe& probe, std::function<void()> onStart = {},
                             float difficulty = 1.0f) {
        // The probe's hooks must be in place before RunPlayerJoinSimultor. The start lambda holds
        // its own copy of `onStart` but refers to the simulator, and whatever `onStart` captured
        // by reference has to outlive the start of the match.
        FakePlayerManager& sim = MakeSimulator(mode);
        probe.renameOnArrival = true;
        probe.onStartGame = [this, &sim, onStart] {
            // Copied before the first ranking sort can reorder the list, because the set-up draws
            // follow this order.
            setupOrder = sim.PlayerInfos();
            if (onStart) onStart();
            // Comes last, so that draws made during the lobby or by `onStart` cannot shift the
            // sequence SetupDraws repeats.
            ko::Random::InitState(kSeed);
        };
        sim.RunPlayerJoinSimultor(difficulty);
        return sim;
    }
    // The set-up draws the simulation makes after the reseed, one `draw()` per participant.
    std::map<const PlayerInfo*, std::vector<float>> SetupDraws(
        const std::function<std::vector<float>()>& draw) {
        // Restarts the global source, so call this once the match is over; during a match it would
        // change what the simulation draws next.
        ko::Random::InitState(kSeed);
        std::map<const PlayerInfo*, std::vector<float>> out;
        // The local player gets a draw as well, though no check follows from it. Skipping that
        // record would hand each later participant the wrong numbers.
        for (const PlayerInfo* p : setupOrder) out[p] = draw();
        return out;
    }
    void Shuffle(MatchProbe& probe) {
        ko::GameObject::Create("Shuffler").AddComponent<RankShuffler>().records = &probe.records;
    }
    // Runs to the time-out, counting how often the ranking order changed.
    int RunToTimeOver(FakePlayerManager& sim, MatchProbe& probe) {
        int reorders = 0;
        std::vector<PlayerInfo*> last;
        // The condition doubles as an observer: at each evaluation it compares the current order
        // with a copy of the previous one. The empty first copy isn't counted as a change.
        StepUntil([&] {
            if (!last.empty() && last != sim.PlayerInfos()) ++reorders;
            last = sim.PlayerInfos();
            return probe.timeOvers > 0;
        });
        return reorders;
    }
    // The announcements about one participant.
    static std::vector<MatchProbe::Line> LinesAbout(const MatchProbe& probe, const PlayerInfo& p) {
        // Matches the nickname as a prefix with a space behind it, so a name that merely begins
        // with another, such as P1 and P12, is not mistaken for it.
        std::vector<MatchProbe::Line> out;
        for (const auto& line : probe.Announcements())
            if (line.text.rfind(p.nickName + " ", 0) == 0) out.push_back(line);
        return out;
    }

    // The participants as listed when the match started. PlayerInfos() can't serve for the replay,
    // since by then the sort has rearranged it.
    std::vector<PlayerInfo*> setupOrder;
};

// Each opponent draws one moment at set-up and is decided there, once. The shuffled rows sort the
// list differently again and again, so an interval tied to a place in the list instead of to a
// participant would show up as a line in the wrong period or a second line.
TEST_F(ProgressSimTest, BaseChecksEachOpponentOnceAtItsOwnMomentThroughEveryReSort) {
    struct Case {
        GameMode mode;
        float startPercent;
        bool shuffle;
    };
    const Case cases[] = {
        {GameMode::GuessOrder, 0.1f, false},     {GameMode::GuessOrder, 0.1f, true},
        {GameMode::SeccretMessage, 0.05f, true}, {GameMode::BossFight, 0.15f, true},
        {GameMode::GuessMarble, 0.1f, true},     {GameMode::TextOrDie, 1.0f, true},  // after the quiz's round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MatchProbe probe;
        FakePlayerManager& sim = Start(c.mode, probe);
        if (c.shuffle) Shuffle(probe);
        int reorders = RunToTimeOver(sim, probe);
        // Guards the test itself: without many real reorderings the shuffled rows would prove no
        // more than the plain one.
        if (c.shuffle) {
            EXPECT_GT(reorders, 50);
        }

        // The moments lie between startPercent * D and D. With T = 60, D is 57, so a start of 0.1
        // gives 5.7 to 57 s, or periods 12 to 114 of 120, and the last check still precedes the
        // time-out. A start of 1.0 puts every check at 57 s, period 114.
        const float T = 60, D = 0.95f * T;
        auto intervals = SetupDraws([&] { return std::vector{ko::Random::Range(c.startPercent * D, D)}; });
        for (PlayerInfo* p : probe.records) {
            auto lines = LinesAbout(probe, *p);
            if (p->isMine) {
                EXPECT_TRUE(lines.empty());
                EXPECT_EQ(p->state, PlayerProgressState::InChallenge);
                continue;
            }
            ASSERT_EQ(lines.size(), 1u) << p->nickName;
            // The probe numbers periods from zero and PeriodReaching from one, hence the + 1.
            EXPECT_EQ(lines[0].period + 1, PeriodReaching(intervals[p][0])) << p->nickName;
            bool survived = lines[0].text == p->nickName + " survived";
            EXPECT_TRUE(survived || lines[0].text == p->nickName + " was eliminated") << lines[0].text;
            EXPECT_EQ(p->state, survived ? PlayerProgressState::Win : PlayerProgressState::Lose);
            EXPECT_LT(lines[0].time, probe.timeOverTime);
            // Without the shuffler nothing moves progress, which shows that these modes decide an
            // opponent's state alone.
            if (!c.shuffle) {
                EXPECT_EQ(p->progress, 0);
            }
        }
        EXPECT_EQ(sim.gameState, FakeGameState::TimeOver);
        EXPECT_EQ(probe.timeOvers, 1);
        EXPECT_GE(probe.timeOverTime - probe.startTime, T);
        // Both objects go before the next round builds its own simulator, and before this round's
        // probe, whose records the shuffler points to, leaves scope.
        ko::GameObject::DestroyImmediate(sim.gameObject());
        if (auto* s = ko::GameObject::Find("Shuffler")) ko::GameObject::DestroyImmediate(*s);
    }
}

// The number of 0.5-s periods a simulation runs for a match of `seconds`.
int PeriodsIn(float seconds) {
    // Rounds up to whole periods: 60 s gives 120, while 2.4 s gives 5, the last one starting at
    // 2.0 s.
    int periods = 0;
    for (float timer = 0; timer < seconds; timer += 0.5f) ++periods;
    return periods;
}

// An opponent's check repeats at its own interval. A failed one costs a life without a line, the
// last life lost brings the elimination line, and the first passed check ends the matter with a
// survival. Fixing the outcome by id parity makes the period of each line computable.
TEST_F(ProgressSimTest, LivesAreTakenOnePerFailedCheckAndAPassedCheckSurvives) {
    struct Case {
        GameMode mode;
        int lives;
        float startPercent;
        bool eliminatedAtTimeOver;
        float factor;  // a short match leaves opponents with lives at the time-out
    };
    const Case cases[] = {
        {GameMode::CardGame, 6, 0.1f, true, 1},        {GameMode::MarbleGame, 6, 0.2f, false, 1},
        {GameMode::MarbleWall, 3, 0.1f, true, 1},      {GameMode::CardGame, 6, 0.1f, true, 0.04f},
        {GameMode::MarbleGame, 6, 0.2f, false, 0.04f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " x" << c.factor);
        MatchProbe probe;
        // Even ids fail every check, odd ids pass every check.
        FakePlayerManager& sim = Start(
            c.mode, probe,
            [&] {
                // Rates of 2 and -1 lie outside the range of a probability, which takes chance out
                // of the checks; only the intervals stay random.
                for (PlayerInfo* p : probe.records) p->failRate = p->id % 2 == 0 ? 2.0f : -1.0f;
            },
            c.factor);
        Shuffle(probe);
        // S is the longest interval that still fits all lives into the match: 60 s and 6 lives
        // give 10 s, so the slowest opponent checks every 20 periods and loses its sixth life at
        // period 120, the last one.
        const float T = GameModeDefine::TimeCount(c.mode) * c.factor, S = T / float(c.lives);
        const int periods = PeriodsIn(T);
        EXPECT_GE(RunToTimeOver(sim, probe), periods / 2);
        // One ranking update per period and one more at the time-out.
        EXPECT_EQ(probe.rankUpdates, periods + 1);

        auto intervals = SetupDraws([&] { return std::vector{ko::Random::Range(c.startPercent * S, S)}; });
        int eliminatedByChecks = 0, leftAtTimeOver = 0;
        for (PlayerInfo* p : probe.records) {
            if (p->isMine) continue;
            auto lines = LinesAbout(probe, *p);
            int every = PeriodReaching(intervals[p][0]);
            if (p->id % 2 == 1) {
                ASSERT_EQ(lines.size(), 1u) << p->nickName;
                EXPECT_EQ(lines[0].text, p->nickName + " survived");
                EXPECT_EQ(lines[0].period + 1, every) << p->nickName;
                EXPECT_EQ(p->state, PlayerProgressState::Win);
            } else if (c.lives * every <= periods) {
                // In the short match T is 2.4 s and S is 0.4 s, so each interval is reached in
                // period 1. Six lives would take 6 periods and only 5 are run, which sends all
                // even ids to the branch below.
                ++eliminatedByChecks;
                ASSERT_EQ(lines.size(), 1u) << p->nickName;
                EXPECT_EQ(lines[0].text, p->nickName + " was eliminated");
                EXPECT_EQ(lines[0].period + 1, c.lives * every) << p->nickName;
                EXPECT_EQ(p->state, PlayerProgressState::Lose);
            } else {
                ++leftAtTimeOver;
                EXPECT_TRUE(lines.empty()) << p->nickName;
                // The modes differ here: at the time-out some eliminate whoever still has lives,
                // others leave them undecided. Neither announces it.
                EXPECT_EQ(p->state, c.eliminatedAtTimeOver ? PlayerProgressState::Lose
                                                           : PlayerProgressState::InChallenge);
            }
        }
        // Makes sure the row reached the branch it was written for, as the assertions inside an
        // unvisited branch would pass unnoticed.
        EXPECT_GT(c.factor < 1 ? leftAtTimeOver : eliminatedByChecks, 0);
        ko::GameObject::DestroyImmediate(sim.gameObject());
        ko::GameObject::DestroyImmediate(*ko::GameObject::Find("Shuffler"));
    }
}

// Splits the lobby by id into the local player, finishers, breakers and slow tracers, so that one
// match covers each way an opponent's tracing can end.
TEST_F(ProgressSimTest, CandyOpponentsTraceAtTheirOwnSpeedFaultAndBreak) {
    MatchProbe probe;
    auto group = [](const PlayerInfo& p) {
        return p.id == 0 ? 'L' : p.id <= 8 ? 'A' : p.id <= 16 ? 'B' : 'C';
    };
    FakePlayerManager& sim = Start(GameMode::CandyChallenge, probe, [&] {
        for (PlayerInfo* p : probe.records) {
            switch (group(*p)) {
                case 'A':  // steady finishers, the later ids faster
                    // Efficiencies run from 1.10 for id 1 to 1.45 for id 8. A period adds
                    // efficiency * 0.5 / 60, so id 8 finishes in period 83 (41.5 s) and id 1 in
                    // period 110 (55 s), all inside the match.
                    p->efficiency = 1.05f + 0.05f * float(p->id);
                    p->faultRate = p->failRate = -1;
                    break;
                case 'B':  // always hesitate, always break at their first elimination check
                    p->faultRate = p->failRate = 2;
                    break;
                case 'C':  // too slow to finish
                    // 120 periods at 0.9 * 0.5 / 60 add up to about 0.9, short of the finish but
                    // above the 0.85 tested below.
                    p->efficiency = 0.9f;
                    p->faultRate = p->failRate = -1;
                    break;
            }
        }
    });
    RunToTimeOver(sim, probe);

    const float T = 60;
    auto draws = SetupDraws([] {
        // Two draws per participant, the elimination interval first. The second value is not read
        // later, but it must be drawn to keep the following participants in step.
        float fail = ko::Random::Range(1.0f, 2.0f);
        float fault = ko::Random::Range(1.0f, 2.0f);
        return std::vector{fail, fault};
    });
    for (PlayerInfo* p : probe.records) {
        SCOPED_TRACE(p->nickName);
        auto lines = LinesAbout(probe, *p);
        switch (group(*p)) {
            case 'L':
                EXPECT_TRUE(lines.empty());
                EXPECT_EQ(p->progress, 0);
                break;
            case 'A': {
                // Repeats the additions period by period instead of dividing, so that rounding
                // builds up as in a stepped simulation and cannot move the finish by a period.
                float progress = 0;
                int period = 0;
                while (progress < 1) {
                    ++period;
                    progress = std::min(1.0f, progress + p->efficiency * 0.5f / T);
                }
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_EQ(lines[0].text, p->nickName + " survived");
                EXPECT_EQ(lines[0].period + 1, period);
                EXPECT_EQ(p->winTimeCost, 0.5f * float(period));
                EXPECT_EQ(p->state, PlayerProgressState::Win);
                break;
            }
            case 'B':
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_EQ(lines[0].text, p->nickName + " was eliminated");
                // An interval of 1 to 2 s puts the break in periods 2 to 4, which is why so little
                // progress has been made.
                EXPECT_EQ(lines[0].period + 1, PeriodReaching(draws[p][0]));
                EXPECT_EQ(p->state, PlayerProgressState::Lose);
                EXPECT_LT(p->progress, 0.1f);
                break;
            case 'C':
                EXPECT_TRUE(lines.empty()) << "the time-out eliminates without a line";
                EXPECT_EQ(p->state, PlayerProgressState::Lose);
                EXPECT_LT(p->progress, 1);
                EXPECT_GT(p->progress, 0.85f);
                // The largest finite float, held by a record without a finishing time; it places
                // such a record behind any timed one on equal progress.
                EXPECT_EQ(p->winTimeCost, 3.4028235e38f);
                break;
        }
    }
    // Survivors, those in play, the eliminated; by progress within each.
    auto rankGroup = [](const PlayerInfo* p) {
        return p->state == PlayerProgressState::Win ? 0 : p->state == PlayerProgressState::Lose ? 2 : 1;
    };
    const auto& ranking = sim.PlayerInfos();
    // Comparing neighbours is enough to prove the whole order. Progress counts only within a
    // group, and time only between equal progress.
    for (size_t i = 1; i < ranking.size(); ++i) {
        ASSERT_LE(rankGroup(ranking[i - 1]), rankGroup(ranking[i]));
        if (rankGroup(ranking[i - 1]) != rankGroup(ranking[i])) continue;
        EXPECT_GE(ranking[i - 1]->progress, ranking[i]->progress);
        if (ranking[i]->progress == ranking[i - 1]->progress) {
            EXPECT_LE(ranking[i - 1]->winTimeCost, ranking[i]->winTimeCost);
        }
    }
    EXPECT_EQ(ranking[0]->id, 8) << "the fastest finisher leads";
}

// The difficulty passed to the simulator stretches the match: 1.5 * 60 s gives 90 s. By then each
// opponent must be decided one way or the other.
TEST_F(ProgressSimTest, CandyTimeOutComesAfterTheScaledMatchLength) {
    MatchProbe probe;
    FakePlayerManager& sim = MakeSimulator(GameMode::CandyChallenge);
    sim.RunPlayerJoinSimultor(1.5f);
    StepUntil([&] { return probe.timeOvers > 0; });
    EXPECT_GE(probe.timeOverTime - probe.startTime, 90);
    EXPECT_LT(probe.timeOverTime - probe.startTime, 90 + 0.5 + 30 * 0.02);  // plus the set-up
    for (PlayerInfo* p : probe.records)
        if (!p->isMine) {
            EXPECT_NE(p->state, PlayerProgressState::InChallenge);
        }
}

// The rope moves only if the two sums together reach 3 % of the lobby, 0.9 for 30 participants,
// and one team leads by more than 5 %. Against 10.0 the lead has to pass 10.5, so 10.6 moves it
// and 10.4 doesn't.
TEST_F(ProgressSimTest, TugOfWarMovesTheRopeToTheTeamClearlyAhead) {
    struct Case {
        const char* what;
        float sumOne, sumTwo;
        bool toOne, toTwo;
    };
    const Case cases[] = {
        {"9.0 against 8.7: less than 5 % ahead", 9.0f, 8.7f, false, false},
        {"9.0 against 8.0", 9.0f, 8.0f, true, false},
        {"8.0 against 9.0", 8.0f, 9.0f, false, true},
        {"10.6 against 10.0: 6 % ahead", 10.6f, 10.0f, true, false},
        {"10.0 against 10.6", 10.0f, 10.6f, false, true},
        {"10.4 against 10.0: 4 % ahead", 10.4f, 10.0f, false, false},
        {"below 3 % of the lobby in all", 0.5f, 0.0f, false, false},
        {"just at 3 % of the lobby", 0.9f, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchProbe probe;
        // Decided participants keep their progress; the sums count them all.
        auto spread = [](std::vector<PlayerInfo*> team, float sum) {
            // Fills the team one record at a time: a sum of 8.7 becomes eight records at 1, one at
            // about 0.7 and the rest at 0. Marking opponents as decided keeps the first step from
            // changing the sums before they are compared.
            for (PlayerInfo* p : team) {
                p->progress = std::min(1.0f, sum);
                sum = std::max(0.0f, sum - 1);
                p->state = p->isMine ? p->state : PlayerProgressState::Win;
            }
        };
        FakePlayerManager& sim = Start(GameMode::TugWar, probe, [&] {
            std::vector<PlayerInfo*> one, two;
            for (PlayerInfo* p : probe.records) (p->team == PlayerTeam::One ? one : two).push_back(p);
            spread(one, c.sumOne);
            spread(two, c.sumTwo);
        });
        StepUntil([&] { return probe.rankUpdates >= 1; });
        EXPECT_EQ(probe.teamOneAtPeriod, c.toOne ? std::vector{1} : std::vector<int>{});
        EXPECT_EQ(probe.teamTwoAtPeriod, c.toTwo ? std::vector{1} : std::vector<int>{});
        ko::GameObject::DestroyImmediate(sim.gameObject());
    }
}

// This mode steps once a second, not every half second, and decides nobody: even the time-out
// leaves all states as they were.
TEST_F(ProgressSimTest, TugOfWarStepsOpponentsEachSecondAndLeavesTheResultToTheStage) {
    MatchProbe probe;
    Start(GameMode::TugWar, probe);
    StepUntil([&] { return probe.rankUpdates >= 1; });
    EXPECT_GE(Now() - probe.startTime, 1.0 - 1e-6);
    int up = 0;
    for (PlayerInfo* p : probe.records) {
        if (p->isMine) {
            EXPECT_EQ(p->progress, 0);
            continue;
        }
        // The comparison below is exact, so the grouping of this product matters; another order of
        // operations could round differently.
        float d = (1.0f / 60) * p->efficiency;
        EXPECT_TRUE(p->progress == 0 || p->progress == d) << p->progress << " vs " << d;
        up += p->progress > 0;
    }
    // Of 29 opponents about 19 are expected to move in the first second, which leaves the bound a
    // wide margin.
    EXPECT_GT(up, 10);  // two chances in three to pull well
    StepUntil([&] { return probe.timeOvers > 0; });
    // 60 one-second steps and the update at the time-out.
    EXPECT_EQ(probe.rankUpdates, 61);
    EXPECT_NEAR(probe.timeOverTime - probe.startTime, 60, 0.05);
    for (PlayerInfo* p : probe.records) EXPECT_EQ(p->state, PlayerProgressState::InChallenge);
    EXPECT_TRUE(probe.Announcements().empty());
}

TEST_F(ProgressSimTest, GlassBridgeRecordsFinishersSilently) {
    MatchProbe probe;
    FakePlayerManager& sim = Start(GameMode::CrossBridge, probe);
    StepUntil([&] { return probe.rankUpdates >= 1; });
    // Set between two periods, so the second period is the first to see it and records 2 * 0.5 =
    // 1.0 s. The check after the time-out shows that later periods don't overwrite that time.
    probe.records[5]->progress = 1;  // its jumper reached the far side
    probe.records[0]->progress = 1;  // the local player is left to its own logic
    StepUntil([&] { return probe.rankUpdates >= 2; });
    EXPECT_EQ(probe.records[5]->state, PlayerProgressState::Win);
    EXPECT_EQ(probe.records[5]->winTimeCost, 1.0f);
    EXPECT_EQ(sim.PlayerInfos()[0]->id, 5) << "the timed finisher leads";
    EXPECT_EQ(probe.records[0]->state, PlayerProgressState::InChallenge);
    StepUntil([&] { return probe.timeOvers > 0; });
    EXPECT_TRUE(probe.Announcements().empty());
    for (PlayerInfo* p : probe.records)
        if (p->id != 5) {
            EXPECT_EQ(p->state, PlayerProgressState::InChallenge);
        }
    EXPECT_EQ(probe.records[5]->winTimeCost, 1.0f);
}

// Progress is shuffled at random here, yet no state may change: this mode's simulation sorts and
// counts down but never judges a participant.
TEST_F(ProgressSimTest, RedLightOnlyKeepsTimeAndTheRanking) {
    MatchProbe probe;
    FakePlayerManager& sim = Start(GameMode::CrossRoad, probe);
    Shuffle(probe);
    StepUntil([&] { return probe.timeOvers > 0; });
    EXPECT_EQ(probe.rankUpdates, 91);  // 90 periods of 0.5 s, then the time-out
    EXPECT_NEAR(probe.timeOverTime - probe.startTime, 45, 0.05);
    EXPECT_EQ(sim.gameState, FakeGameState::TimeOver);
    for (PlayerInfo* p : probe.records) EXPECT_EQ(p->state, PlayerProgressState::InChallenge);
    EXPECT_TRUE(probe.Announcements().empty());
}

TEST_F(ProgressSimTest, ModesWithoutASimulationNeverTimeOut) {
    for (int value : {0, 13, -1}) {
        MatchProbe probe;
        FakePlayerManager& sim = MakeSimulator(static_cast<GameMode>(value));
        sim.RunPlayerJoinSimultor(1.0f);
        // Longer than the default match of 60 s with its set-up, so a simulation started by
        // mistake would have timed out by now.
        engine.StepSeconds(80);
        EXPECT_EQ(probe.startCount, 1) << value;
        EXPECT_EQ(sim.gameState, FakeGameState::Running) << value;
        EXPECT_EQ(probe.timeOvers, 0) << value;
        EXPECT_EQ(probe.rankUpdates, 0) << value;
        ko::GameObject::DestroyImmediate(sim.gameObject());
    }
}

TEST_F(ProgressSimTest, DestroyingTheSimulatorStopsTheSimulation) {
    MatchProbe probe;
    FakePlayerManager& sim = Start(GameMode::GuessOrder, probe);
    StepUntil([&] { return probe.rankUpdates >= 10; });
    ko::GameObject::Destroy(sim.gameObject());
    // Destroy takes effect with the frame, not at the call, so the counts are taken after one more
    // step.
    engine.StepFrames(1);
    int updates = probe.rankUpdates;
    size_t lines = probe.chat.size();
    engine.StepSeconds(80);
    EXPECT_EQ(probe.rankUpdates, updates);
    EXPECT_EQ(probe.chat.size(), lines);
    EXPECT_EQ(probe.timeOvers, 0);
    EXPECT_EQ(engine.routineCount(), 0u);
    EXPECT_EQ(FakePlayerManager::Instance, nullptr);
}

TEST_F(ProgressSimTest, TheSimulationStartsOncePerSimulator) {
    MatchProbe probe;
    FakePlayerManager& sim = Start(GameMode::CrossRoad, probe);
    StepUntil([&] { return probe.startCount > 0; });
    // A second loop would add ranking updates beyond 90 + 1 or a second time-out. The 50 s stepped
    // afterwards exceed the 45 s match, enough for a late loop to end as well.
    sim.RunModeProgressSimulator();
    StepUntil([&] { return probe.timeOvers > 0; });
    engine.StepSeconds(50);
    EXPECT_EQ(probe.timeOvers, 1);
    EXPECT_EQ(probe.rankUpdates, 91);
}

}  // namespace
}  // namespace match_test
