/*
 * Checks how a PlayerInfo gets its figures from its id, mode, team and the stored win streak, and
 * how it reacts to later changes. Many figures come from the global random source, so the fixture
 * seeds it, peeks at the first draw and seeds it again. A record built directly afterwards repeats
 * that draw and can be compared with an exact value. This needs intelligence to be the first
 * number the constructor draws, and nothing else may draw in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/user_data_controller.h"
#include "match/fake_player_manager.h"
#include "match/nick_names.h"
#include "match/player_info.h"
#include "match_fixture.h"
#include "platform/engine/random.h"

namespace match_test {
namespace {

class PlayerInfoTest : public MatchTest {
protected:
    static void WinInARow(GameMode mode, int wins) {
        // Adds wins to the stored count of one mode. The count is global state that the fixture
        // resets for the next test.
        for (int i = 0; i < wins; ++i) UserDataController::AddWinCountForAI(mode);
    }
    // The intelligence the next opponent will draw; the source is left seeded with `seed`.
    static float DrawnIntelligence(uint32_t seed) {
        ko::Random::InitState(seed);
        float drawn = ko::Random::Range(10.0f, 100.0f);
        // Seeding again rewinds the source, so the next draw returns the value just read instead
        // of its successor.
        ko::Random::InitState(seed);
        return drawn;
    }
    // A seed whose first intelligence draw satisfies `pred`.
    static uint32_t SeedDrawing(const std::function<bool(float)>& pred) {
        // Has no upper limit, so the condition must be reachable within 10 to 100. A condition
        // such as v >= 80 holds for roughly two seeds in nine. The source is left at the seed
        // returned.
        for (uint32_t seed = 1;; ++seed)
            if (pred(DrawnIntelligence(seed))) return seed;
    }
};

TEST_F(PlayerInfoTest, LocalPlayerIsTheStrongestAndCalledYou) {
    WinInARow(GameMode::CrossRoad, 10);  // a boost must not lift it above the cap
    PlayerInfo me(0, GameMode::CrossRoad, PlayerTeam::None);
    EXPECT_TRUE(me.isMine);
    EXPECT_EQ(me.intelligence, 100);
    // Efficiency is (intelligence - 10) / 90 + 0.5, so 100 gives 90 / 90 + 0.5 = 1.5.
    EXPECT_FLOAT_EQ(me.efficiency, 1.5f);
    EXPECT_FLOAT_EQ(me.failRate, 0.15f);
    EXPECT_EQ(me.nickName, "You");
    EXPECT_EQ(me.progress, 0);
    EXPECT_EQ(me.state, PlayerProgressState::InChallenge);
    EXPECT_EQ(me.avgIntelligence, 50);
    // The largest float stands for no finish time, so a participant who has not finished sorts
    // behind those who have.
    EXPECT_EQ(me.winTimeCost, 3.4028235e38f);
    EXPECT_FALSE(me.IsWin());
}

TEST_F(PlayerInfoTest, OpponentFiguresStayInTheirRanges) {
    std::set<std::string> names;
    for (int id = 1; id < 400; ++id) {
        PlayerInfo p(id, GameMode::GuessOrder, PlayerTeam::None);
        EXPECT_FALSE(p.isMine);
        EXPECT_GE(p.intelligence, 10);
        EXPECT_LE(p.intelligence, 100);
        // Maps intelligence 10 to 0.5 and 100 to 1.5, in a straight line between them.
        EXPECT_FLOAT_EQ(p.efficiency, (p.intelligence - 10) / 90 + 0.5f);
        EXPECT_GE(p.faultRate, 0.1f);
        EXPECT_LE(p.faultRate, 0.5f);
        EXPECT_GE(p.failRate, 0.5f - 1e-6f);
        EXPECT_LE(p.failRate, 0.9f + 1e-6f);
        names.insert(p.nickName);
    }
    // With 999 possible names, 399 draws give about 329 different ones on average, so 300 leaves
    // room for chance.
    EXPECT_GT(names.size(), 300u) << "names should vary";
}

// "P" and 1 to 999 in plain decimal: no "P0", no "P1000", no leading zeros.
TEST_F(PlayerInfoTest, OpponentsAreCalledPAndANumberFromOneTo999) {
    std::set<int> numbers;
    for (int i = 0; i < 20000; ++i) {
        std::string name = PlayerInfo::GetRandonNickName();
        // The length is checked first, because name[1] is read below. Four characters are the
        // letter and at most three digits.
        ASSERT_GE(name.size(), 2u);
        ASSERT_LE(name.size(), 4u) << name;
        ASSERT_EQ(name[0], 'P') << name;
        ASSERT_NE(name[1], '0') << name;
        ASSERT_TRUE(std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            << name;
        numbers.insert(std::stoi(name.substr(1)));
    }
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 999);
    // Each number is expected about 20 times in 20000 draws, so one that never turns up is very
    // unlikely.
    EXPECT_GT(numbers.size(), 990u) << "every number comes up";

    PlayerInfo opponent(3, GameMode::CrossRoad, PlayerTeam::None);
    EXPECT_EQ(opponent.nickName[0], 'P') << opponent.nickName;
}

// The list of human names is a scene setting, off unless a scene turns it on.
TEST_F(PlayerInfoTest, HumanNamesOnlyWhenTheSceneAsksForThem) {
    for (bool human : {false, true}) {
        SCOPED_TRACE(human);
        MatchProbe probe;
        FakePlayerManager& sim = MakeSimulator(GameMode::CardGame);
        EXPECT_FALSE(sim.humanNickNames) << "off by default";
        // Has to be set before the lobby call, which is where the records begin to be made and
        // named.
        sim.humanNickNames = human;
        sim.RunPlayerJoinSimultor(1.0f);
        // Waits for the countdown so that all opponents have their names before the list is
        // searched.
        StepUntil([&] { return sim.gameState == FakeGameState::StartCountdown; });
        EXPECT_EQ(probe.records[0]->nickName, "You");
        for (size_t i = 1; i < probe.records.size(); ++i) {
            const std::string& name = probe.records[i]->nickName;
            // A generated name such as P17 is not in the list, so membership tells which of the
            // two sources was used.
            bool listed = std::find(NickNames().begin(), NickNames().end(), name) != NickNames().end();
            EXPECT_EQ(listed, human) << name;
        }
        ko::GameObject::DestroyImmediate(sim.gameObject());
    }
}

TEST_F(PlayerInfoTest, WinStreakStrengthensOpponentsUpToTheCap) {
    WinInARow(GameMode::CandyChallenge, 10);  // opponent level 5: 40 % stronger
    // From 80 upwards a 40 % boost exceeds the cap: 80 * 1.4 = 112. Below 60 it stays under it, 60
    // * 1.4 = 84, so the product itself can be seen.
    uint32_t capped = SeedDrawing([](float v) { return v >= 80; });
    uint32_t uncapped = SeedDrawing([](float v) { return v < 60; });

    // The search for the second seed has moved the source, so it is set back to the first seed
    // right before the record is built.
    float drawn = DrawnIntelligence(capped);
    PlayerInfo strong(3, GameMode::CandyChallenge, PlayerTeam::None);
    EXPECT_GE(drawn, 80);
    EXPECT_EQ(strong.intelligence, 100);
    EXPECT_FLOAT_EQ(strong.efficiency, 1.5f);

    drawn = DrawnIntelligence(uncapped);
    PlayerInfo boosted(3, GameMode::CandyChallenge, PlayerTeam::None);
    EXPECT_NEAR(boosted.intelligence, drawn * 1.4f, 1e-3f);

    // Another mode's streak does not count.
    drawn = DrawnIntelligence(uncapped);
    PlayerInfo plain(3, GameMode::BossFight, PlayerTeam::None);
    EXPECT_FLOAT_EQ(plain.intelligence, drawn);
}

TEST_F(PlayerInfoTest, TugOfWarBoostsOnlyTheOpposingTeam) {
    WinInARow(GameMode::TugWar, 10);
    uint32_t seed = SeedDrawing([](float v) { return v < 60; });
    // Both records are built from the same seed, so a difference in intelligence comes from the
    // boost and not from chance.
    float drawn = DrawnIntelligence(seed);
    PlayerInfo mate(2, GameMode::TugWar, PlayerTeam::One);
    EXPECT_FLOAT_EQ(mate.intelligence, drawn);

    drawn = DrawnIntelligence(seed);
    PlayerInfo rival(1, GameMode::TugWar, PlayerTeam::Two);
    EXPECT_NEAR(rival.intelligence, drawn * 1.4f, 1e-3f);
    EXPECT_EQ(rival.team, PlayerTeam::Two);
}

TEST_F(PlayerInfoTest, FailRateFollowsTheModeAndIntelligence) {
    struct Case {
        GameMode mode;
        float low, high;
    };
    const Case cases[] = {
        {GameMode::CrossRoad, 0.15f, 0.35f},      {GameMode::MarbleGame, 0.9f, 0.99f},
        {GameMode::CardGame, 0.8f, 0.98f},        {GameMode::MarbleWall, 0.8f, 0.98f},
        {GameMode::GuessOrder, 0.5f, 0.9f},       {GameMode::CandyChallenge, 0.01f, 0.1f},
        {GameMode::TugWar, 0.01f, 0.1f},          {GameMode::BossFight, 0.01f, 0.1f},
        {static_cast<GameMode>(42), 0.01f, 0.1f},
    };
    // One record serves all cases, since CalcFailRate takes the mode as an argument and reads the
    // current intelligence.
    PlayerInfo p(1, GameMode::CrossRoad, PlayerTeam::None);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The rate falls in a straight line from high at intelligence 10 to low at 100. At 55,
        // halfway, CrossRoad gives (0.15 + 0.35) / 2 = 0.25.
        p.intelligence = 10;
        EXPECT_NEAR(p.CalcFailRate(c.mode), c.high, 1e-6f);
        p.intelligence = 100;
        EXPECT_NEAR(p.CalcFailRate(c.mode), c.low, 1e-6f);
        p.intelligence = 55;
        EXPECT_NEAR(p.CalcFailRate(c.mode), (c.low + c.high) / 2, 1e-6f);
    }
    p.intelligence = 55;
    EXPECT_NEAR(p.CalcFailRate(GameMode::CrossRoad), 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(p.CalcEfficiency(GameMode::CrossRoad), 1.0f);
}

TEST_F(PlayerInfoTest, ProgressIsKeptBetweenZeroAndOne) {
    PlayerInfo p(1, GameMode::CrossRoad, PlayerTeam::None);
    const std::pair<float, float> cases[] = {{1.3f, 1}, {-0.2f, 0}, {0.45f, 0.45f}, {1, 1}};
    for (auto [in, stored] : cases) {
        p.UpdateProgress(in);
        EXPECT_EQ(p.progress, stored) << in;
    }
    // Depends on the last case above, which leaves progress at exactly 1.
    EXPECT_TRUE(p.IsWin());
    p.UpdateProgress(0.5f);
    // NaN compares false with both bounds, so limiting the range alone would let it through.
    p.UpdateProgress(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(p.progress, 0.5f) << "a NaN keeps the last progress";
}

TEST_F(PlayerInfoTest, EveryReadOfIsLoseAndIsFaultIsAFreshCheck) {
    ko::Random::InitState(7);
    PlayerInfo p(1, GameMode::CrossRoad, PlayerTeam::None);
    p.failRate = 0.5f;
    p.faultRate = 0.2f;
    int losses = 0, faults = 0;
    const int reads = 20000;
    for (int i = 0; i < reads; ++i) {
        // Each call draws anew, so the share of true results approaches the rate. For 20000 reads
        // the standard deviation is at most 0.0035, which puts the 0.02 margin beyond five of
        // them.
        losses += p.IsLose();
        faults += p.IsFault();
    }
    EXPECT_NEAR(losses / double(reads), 0.5, 0.02);
    EXPECT_NEAR(faults / double(reads), 0.2, 0.02);
    // Rates at or beyond the ends make the result certain. Other tests use 2 and -1 in this way to
    // force a check to fail or pass.
    p.failRate = 1;
    EXPECT_TRUE(p.IsLose());
    p.failRate = -1;
    EXPECT_FALSE(p.IsLose());
}

TEST(ChatMessageArgsTest, CarriesItsText) {
    EXPECT_EQ(ChatMessageArgs().msgInfo, "");
    EXPECT_EQ(ChatMessageArgs("Mika joined the game").msgInfo, "Mika joined the game");
}

TEST(PlayerInfoListenerName, ReadsAsTheRecord) {
    // The pointer is not part of the reported name: a listener taking PlayerInfo* reads as one for
    // PlayerInfo.
    EXPECT_EQ((Pellion::Game::Common::ListenerTypeName<PlayerInfo*>()), "Callback<PlayerInfo>");
}

}  // namespace
}  // namespace match_test
