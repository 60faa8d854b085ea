/*
 * Drives a FakePlayerManager frame by frame through its lobby and compares what it broadcasts with
 * what it stores. Tests that listen create the MatchProbe before the simulator runs, because the
 * local player's arrival is sent inside the call to RunPlayerJoinSimultor itself. They then step
 * the engine until a state or a broadcast is reached and read the probe's recordings. The
 * simulator is reachable through a static Instance, so the loops over several modes destroy it
 * before the next round begins.
 */
#include <gtest/gtest.h>

#include "core/game_mode_define.h"
#include "match/chat_line.h"
#include "match/fake_player_manager.h"
#include "match_fixture.h"

namespace match_test {
namespace {

using LobbyTest = MatchTest;

// One frame at 60 Hz. A wait is noticed only when a frame is stepped, so upper bounds on measured
// times add this much and lower bounds do not.
constexpr double kFrame = 1.0 / 60;
constexpr double kSlack = 1e-6;

TEST_F(LobbyTest, FillsTheModesLobbyInIdOrderThenCountsDown) {
    struct Case {
        GameMode mode;
        int places;
    };
    // The value 0 stands beside the real modes to pin the size an unlisted mode gets, 30 places.
    const Case cases[] = {
        {GameMode::CandyChallenge, 30}, {GameMode::TugWar, 30},    {GameMode::MarbleGame, 20},
        {GameMode::BossFight, 20},      {GameMode::TextOrDie, 20}, {static_cast<GameMode>(0), 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MatchProbe probe;
        FakePlayerManager& sim = MakeSimulator(c.mode);
        EXPECT_EQ(FakePlayerManager::Instance, &sim);
        EXPECT_EQ(sim.MaxPlayerCount(), c.places);
        sim.RunPlayerJoinSimultor(1.0f);
        StepUntil([&] { return probe.startCount > 0; });

        // Fatal checks, because the loop below indexes these lists by id and a short list would be
        // read past its end.
        ASSERT_EQ(sim.PlayerInfos().size(), size_t(c.places));
        EXPECT_EQ(sim.joinedPlayerCount, c.places);
        ASSERT_EQ(probe.records.size(), size_t(c.places));
        ASSERT_EQ(probe.arrivals.size(), size_t(c.places));
        for (int id = 0; id < c.places; ++id) {
            // Arrival order equals id order, so position and id are interchangeable in the probe's
            // lists.
            PlayerInfo* info = probe.records[size_t(id)];
            EXPECT_EQ(info->id, id);
            EXPECT_EQ(info->isMine, id == 0);
            EXPECT_EQ(probe.arrivals[size_t(id)].isMine, id == 0);
            EXPECT_EQ(probe.arrivals[size_t(id)].nickName, info->nickName);
            EXPECT_EQ(probe.chat[size_t(id)].text, info->nickName + " joined the game");
            // Odd ids go to team Two and even ids to One, but only in TugWar. Id 7 gives 7 % 2 ==
            // 1, hence Two there and None in the other modes.
            PlayerTeam team = id % 2 == 1 ? PlayerTeam::Two : PlayerTeam::One;
            EXPECT_EQ(info->team, c.mode == GameMode::TugWar ? team : PlayerTeam::None);
        }
        EXPECT_EQ(sim.MyPlayerInfo(), probe.records[0]);
        EXPECT_EQ(probe.chat[0].text, "You joined the game");
        EXPECT_EQ(probe.countdowns, std::vector<int>{3});
        EXPECT_EQ(sim.gameState, FakeGameState::Running);
        // Destroyed by hand inside the loop so that the static Instance is seen to be cleared and
        // the next mode starts without this simulator.
        ko::GameObject::DestroyImmediate(sim.gameObject());
        EXPECT_EQ(FakePlayerManager::Instance, nullptr);
    }
}

TEST_F(LobbyTest, TugOfWarSplitsTheLobbyIntoTwoEqualTeams) {
    MatchProbe probe;
    FakePlayerManager& sim = MakeSimulator(GameMode::TugWar);
    sim.RunPlayerJoinSimultor(1.0f);
    // StartCountdown is reached after the last arrival, so the records are complete and the match
    // has not yet started.
    StepUntil([&] { return sim.gameState == FakeGameState::StartCountdown; });
    int one = 0, two = 0;
    for (PlayerInfo* info : probe.records) {
        EXPECT_EQ(info->team, info->id % 2 == 0 ? PlayerTeam::One : PlayerTeam::Two) << info->id;
        (info->team == PlayerTeam::One ? one : two)++;
    }
    // Ids 0 to 29 hold 15 even and 15 odd numbers. The local player has id 0 and therefore lands
    // in team One.
    EXPECT_EQ(one, 15);
    EXPECT_EQ(two, 15);
    EXPECT_EQ(sim.MyPlayerInfo()->team, PlayerTeam::One);
}

TEST_F(LobbyTest, TheLocalPlayerArrivesDuringTheCall) {
    MatchProbe probe;  // registered first, as a stage controller does on creation
    FakePlayerManager& sim = MakeSimulator(GameMode::CrossRoad);
    sim.RunPlayerJoinSimultor(1.0f);

    // No frame is stepped between the call and these checks, so whatever they see was sent
    // synchronously. The other participants need engine time and are still absent.
    ASSERT_EQ(probe.arrivals.size(), 1u);
    EXPECT_TRUE(probe.arrivals[0].isMine);
    EXPECT_EQ(probe.arrivals[0].nickName, "You");
    ASSERT_EQ(probe.chat.size(), 1u);
    EXPECT_EQ(probe.chat[0].text, "You joined the game");
    ASSERT_EQ(probe.records.size(), 1u);
    EXPECT_EQ(probe.records[0], sim.MyPlayerInfo());
    EXPECT_EQ(sim.joinedPlayerCount, 1);
    EXPECT_EQ(sim.gameState, FakeGameState::WaitingPlayers);
}

TEST_F(LobbyTest, ArrivalsComeAtShortRandomIntervalsAndTheCountdownLasts3Point2Seconds) {
    MatchProbe probe;
    FakePlayerManager& sim = MakeSimulator(GameMode::CrossRoad);
    std::vector<FakeGameState> states;
    sim.RunPlayerJoinSimultor(1.0f);
    StepUntil([&] {
        // Sampled as the engine is stepped, and repeats are folded, so the list holds the
        // transitions in order and no durations.
        if (states.empty() || states.back() != sim.gameState) states.push_back(sim.gameState);
        return probe.startCount > 0;
    });
    EXPECT_EQ(states, (std::vector{FakeGameState::WaitingPlayers, FakeGameState::StartCountdown,
                                   FakeGameState::Running}));

    ASSERT_EQ(probe.arrivals.size(), 30u);
    EXPECT_EQ(probe.arrivals[0].time, 0);
    std::vector<double> ends;
    for (const auto& a : probe.arrivals) ends.push_back(a.time);
    ends.push_back(probe.countdownTime);  // the countdown follows the last arrival's wait
    // Thirty arrivals and the countdown time give 30 gaps. A gap may be as short as 0.02 s and as
    // long as 0.1 s plus one frame, about 0.117 s.
    for (size_t i = 1; i < ends.size(); ++i) {
        double gap = ends[i] - ends[i - 1];
        EXPECT_GE(gap, 0.02 - kSlack) << i;
        EXPECT_LE(gap, 0.1 + kFrame + kSlack) << i;
    }
    double countdown = probe.startTime - probe.countdownTime;
    EXPECT_GE(countdown, 3.2 - kSlack);
    EXPECT_LE(countdown, 3.2 + kFrame + kSlack);
}

TEST_F(LobbyTest, MatchLengthFollowsTheModeAndTheFactor) {
    struct Case {
        GameMode mode;
        float factor;
        float seconds;
    };
    // The factor multiplies the mode's base length: CandyChallenge has 60 s, so 1.5 gives 90 and 2
    // gives 120. The unlisted value 99 also starts from 60.
    const Case cases[] = {
        {GameMode::CrossRoad, 1, 45},          {GameMode::CandyChallenge, 1.5f, 90},
        {GameMode::CandyChallenge, 2, 120},    {GameMode::GuessOrder, 1, 60},
        {static_cast<GameMode>(99), 1.5f, 90},
    };
    for (const Case& c : cases) {
        FakePlayerManager& sim = MakeSimulator(c.mode);
        // Before the lobby call the factor has no effect yet, so the plain table value is
        // expected.
        EXPECT_FLOAT_EQ(sim.ModeTimeCount(), GameModeDefine::TimeCount(c.mode));
        sim.RunPlayerJoinSimultor(c.factor);
        EXPECT_FLOAT_EQ(sim.ModeTimeCount(), c.seconds) << static_cast<int>(c.mode);
        ko::GameObject::DestroyImmediate(sim.gameObject());
    }
}

TEST_F(LobbyTest, ASecondCallStartsNoSecondLobbyButChangesTheFactor) {
    MatchProbe probe;
    FakePlayerManager& sim = MakeSimulator(GameMode::MarbleGame);
    sim.RunPlayerJoinSimultor(1.0f);
    // Half a second lands the second call in the middle of the arrivals, where a second arrival
    // routine would add to the first.
    engine.StepSeconds(0.5f);
    sim.RunPlayerJoinSimultor(2.0f);
    EXPECT_FLOAT_EQ(sim.ModeTimeCount(), 120);
    StepUntil([&] { return probe.startCount > 0; });
    // An extra second after the start gives a duplicate lobby time to show itself before the
    // counts are read.
    engine.StepSeconds(1);
    EXPECT_EQ(probe.arrivals.size(), 20u);
    EXPECT_EQ(sim.PlayerInfos().size(), 20u);
    EXPECT_EQ(probe.startCount, 1);
    EXPECT_EQ(probe.countdowns.size(), 1u);
}

// A line worded for a name reads wrong with the local player's own name in most languages
// ("Du ist dem Spiel beigetreten", "You was eliminated"); the local player's lines are worded
// for them, every other participant's for a name.
TEST_F(LobbyTest, ChatLinesReadRightAboutTheLocalPlayerAndAboutAnyOther) {
    struct Case {
        Localize language;
        const char* key;
        const char* aboutMe;
        const char* aboutMika;
    };
    const Case cases[] = {
        {Localize::English, "Common_Fail", "You were eliminated", "Mika was eliminated"},
        {Localize::German, "Common_Join", "Du bist dem Spiel beigetreten", "Mika ist dem Spiel beigetreten"},
        {Localize::French, "Common_Join", "Tu as rejoint la partie", "Mika a rejoint la partie"},
        {Localize::Spain, "Common_Survived", "Has sobrevivido", "Mika ha sobrevivido"},
        {Localize::Russian, "Common_Fail", "Вы выбыли", "Игрок Mika выбыл"},
        {Localize::Korean, "Common_Survived", "내가 살아남았습니다", "Mika님이 살아남았습니다"},
    };
    // Id 0 makes the local player's record and id 1 an opponent's. The opponent's name is drawn at
    // random, so it is replaced by a fixed one.
    PlayerInfo me(0, GameMode::CrossRoad, PlayerTeam::None);
    PlayerInfo mika(1, GameMode::CrossRoad, PlayerTeam::None);
    mika.nickName = "Mika";
    for (const Case& c : cases) {
        SCOPED_TRACE(LocalizeName(c.language));
        // The language must be chosen before its table is loaded, and the name must be read after
        // that, or it would still be in the previous language.
        LanguageSetting::SetLanguage(c.language);
        LanguageSetting::GetUILocalDataToDic();
        me.nickName = LanguageSetting::GetString("PlayerName_You");
        EXPECT_EQ(ChatLineAbout(c.key, me), c.aboutMe);
        EXPECT_EQ(ChatLineAbout(c.key, mika), c.aboutMika);
    }

    // The lobby announces the arrivals with them.
    MatchProbe probe;
    // The loop ended with Korean and nothing resets it, so the lobby below speaks Korean. In 0.3 s
    // at least one opponent joins, since a gap lasts about 0.117 s at most.
    FakePlayerManager& sim = MakeSimulator(GameMode::CrossRoad);
    sim.RunPlayerJoinSimultor(1.0f);
    engine.StepSeconds(0.3f);
    ASSERT_GE(probe.chat.size(), 2u);
    EXPECT_EQ(probe.chat[0].text, "내가 게임에 입장했습니다");
    EXPECT_EQ(probe.chat[1].text, probe.records[1]->nickName + "님이 입장했습니다");

    // A table that lacks the local player's lines still gives a line, the general one.
    ko::Resources::RegisterText("Language/Italian", R"({"Common_Fail": "{0} è fuori"})");
    LanguageSetting::SetLanguage(Localize::Italian);
    LanguageSetting::GetUILocalDataToDic();
    // Set by hand, because the table registered above has no entry for the name.
    me.nickName = "Tu";
    EXPECT_EQ(ChatLineAbout("Common_Fail", me), "Tu è fuori");
}

TEST_F(LobbyTest, DestroyingTheSimulatorEndsTheLobby) {
    MatchProbe probe;
    FakePlayerManager& sim = MakeSimulator(GameMode::CardGame);
    sim.RunPlayerJoinSimultor(1.0f);
    engine.StepSeconds(0.4f);
    size_t arrived = probe.arrivals.size();
    // Both bounds make sure the destruction falls in the middle of the arrivals. Outside them the
    // test would prove nothing.
    ASSERT_GT(arrived, 1u);
    ASSERT_LT(arrived, 20u);
    ko::GameObject::Destroy(sim.gameObject());
    engine.StepFrames(1);
    EXPECT_EQ(FakePlayerManager::Instance, nullptr);
    EXPECT_EQ(engine.routineCount(), 0u);
    // Counted again after the frame in which the destruction takes effect, so an arrival during
    // that frame does not count as a late one.
    size_t atDestroy = probe.arrivals.size();
    // Ten seconds outlast even a lobby of 30: 30 gaps of 0.117 s and a 3.2 s countdown end before
    // 7 s.
    engine.StepSeconds(10);
    EXPECT_EQ(probe.arrivals.size(), atDestroy);
    EXPECT_TRUE(probe.countdowns.empty());
    EXPECT_EQ(probe.startCount, 0);
}

TEST_F(LobbyTest, AnOlderSimulatorDestroyedLateLeavesTheNewInstanceAlone) {
    FakePlayerManager& old = MakeSimulator(GameMode::CardGame);
    FakePlayerManager& current = MakeSimulator(GameMode::CardGame);
    // The second simulator has already taken over Instance, so the first one may clear it on
    // destruction only if it still points to itself.
    ko::GameObject::DestroyImmediate(old.gameObject());
    EXPECT_EQ(FakePlayerManager::Instance, &current);
}

}  // namespace
}  // namespace match_test
