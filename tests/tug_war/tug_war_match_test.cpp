// The tug of war played through its scene: the seats, the judge at its edges, the local
// player's pull, the falls after the decision, and the built-in bot.
#include <algorithm>
#include <set>

#include "core/user_data_controller.h"
#include "modes/tug_war/tug_war_autoplay.h"
#include "modes/tug_war/tug_war_events.h"
#include "tug_war_fixture.h"

namespace tug_war_test {
namespace {

// No frame passes between the broadcasts, so all the steps reach the stage before it moves again.
void Steps(int count, EGameEvent step) {
    for (int i = 0; i < count; ++i) EventCenter::Broadcast(step);
}

// Sorting by id and comparing with ascending seats checks the filling order as well as the set of
// seats. If the local player drew seat 4, the rest of team One must hold 0 to 3 and then 5 to 14,
// while team Two holds 0 to 14 without a gap.
TEST_F(TugWarTest, FifteenPerTeamOnTheRopeTeamOneFillingInOrderAroundTheDrawnSeat) {
    Load();
    StepUntilStart();
    TugWarStageManager& stage = Stage();
    PlayerInfo* me = FakePlayerManager::Instance->MyPlayerInfo();
    ASSERT_NE(me, nullptr);
    int mine = stage.SeatOf(*me);
    EXPECT_GE(mine, 0);
    EXPECT_LT(mine, 15);
    for (PlayerTeam team : {PlayerTeam::One, PlayerTeam::Two}) {
        std::vector<TugWarCharacterLogic*> members = Team(team);
        ASSERT_EQ(members.size(), 15u);
        std::sort(members.begin(), members.end(),
                  [](auto* a, auto* b) { return a->playerInfo->id < b->playerInfo->id; });
        std::vector<int> expected;
        for (int s = 0; s < 15; ++s)
            if (team == PlayerTeam::Two || s != mine) expected.push_back(s);
        std::vector<int> seats;
        for (auto* m : members) {
            EXPECT_EQ(m->transform().parent(), stage.lineTrans.get());
            if (!m->playerInfo->isMine) seats.push_back(stage.SeatOf(*m->playerInfo));
            // Each stands on its own side of the water.
            EXPECT_EQ(m->transform().position().z < 0, team == PlayerTeam::One);
        }
        EXPECT_EQ(seats, expected) << (team == PlayerTeam::One ? "team One" : "team Two");
    }
    EXPECT_EQ(ko::GameObject::FindObjectOfType<TugWarPlayerLogic>()->gameObject().name, "Character_0_You");
}

// The cases bracket the judge's tolerance: 0.001 past the centre still wins and 0.01 loses. No
// frame is stepped after the time-out, so the decision has to be made within the broadcast itself.
TEST_F(TugWarTest, AtTheTimeOutTheLineAtTheCentreOrOnTeamOnesSideIsAWin) {
    struct Case {
        float z;
        bool win;
    };
    for (Case c :
         {Case{0.0f, true}, Case{0.001f, true}, Case{-2.0f, true}, Case{0.01f, false}, Case{3.0f, false}}) {
        SCOPED_TRACE(c.z);
        Load();
        StepUntilStart();
        // Position and target are set together, so no earlier pull is left to draw the line away
        // from the z under test.
        Stage().lineTrans->SetPosition({0, 0, c.z});
        Stage().desPos = {0, 0, c.z};
        EventCenter::Broadcast(EGameEvent::eGameEvent_TimeOver);
        ASSERT_EQ(log->results.size(), 1u);
        EXPECT_EQ(log->results[0], c.win);
        EXPECT_FALSE(Stage().isGaming);
    }
}

TEST_F(TugWarTest, TheLineAtTheVictoryDistanceDecidesInThatFrameAndThenRunsToTheWinners) {
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        Load();
        StepUntilStart();
        // Placed exactly on the distance, so reaching 5.5 must be enough without passing it.
        // Negative z is team One's side and therefore the win.
        Stage().lineTrans->SetPosition({0, 0, side * 5.5f});
        Stage().desPos = {0, 0, side * 5.5f};
        engine.StepFrames(1);
        ASSERT_EQ(log->results.size(), 1u);
        EXPECT_EQ(log->results[0], side < 0);
        // The same frame's motion already heads for the result point, away from the centre.
        EXPECT_GT(std::abs(LineZ()), 5.5f);
        EXPECT_FLOAT_EQ(Stage().resultPos.z, side * 18.0f);
    }
}

TEST_F(TugWarTest, ThePlayersPullRisesInTheWindowAndSinksOutsideIt) {
    Load();
    StepUntilStart();
    PlayerInfo& me = *FakePlayerManager::Instance->MyPlayerInfo();
    EXPECT_FLOAT_EQ(me.progress, 0);  // only sank during the lobby
    EventCenter::Broadcast(eGameEvent_Mode4TW_EnterPerfectHitArea);
    engine.StepSeconds(2.0f);
    // Ten checks of 0.01 each in two seconds.
    EXPECT_NEAR(me.progress, 0.1f, 0.011f);
    float high = me.progress;
    EventCenter::Broadcast(eGameEvent_Mode4TW_ExitPerfectHitArea);
    engine.StepSeconds(1.0f);
    EXPECT_NEAR(me.progress, high - 5 * 2.0f / 300.0f, 0.0075f);
}

TEST_F(TugWarTest, APlayerWhoNeverTapsWinsWhenTheTeamOutPullsTheOther) {
    Load();
    StepUntilStart();
    Stage().speed = 60;  // the steps land before the simulator's next comparison
    Steps(6, eGameEvent_Mode4TW_MoveToTeamOne);
    StepUntil([&] { return !log->results.empty(); }, 2);
    ASSERT_FALSE(log->results.empty());
    EXPECT_TRUE(log->results[0]);
    // The winner's record is through: it reads above every opponent still on the rope.
    EXPECT_FLOAT_EQ(FakePlayerManager::Instance->MyPlayerInfo()->progress, 1);
    EXPECT_EQ(FakePlayerManager::Instance->MyRank(), 1);
    engine.StepSeconds(6.0f);
    // Team Two went into the water; the winners stayed dry.
    for (auto* m : Team(PlayerTeam::Two)) EXPECT_TRUE(m->inWater()) << m->playerInfo->nickName;
    for (auto* m : Team(PlayerTeam::One)) EXPECT_FALSE(m->fell());
}

TEST_F(TugWarTest, EveryFallIsOneChatLineAndOneHapticAndARepeatedLossChangesNothing) {
    Load();
    StepUntilStart();
    unsigned long long pulsesBefore = ko::Haptics::PulseCount();
    Stage().speed = 60;
    Steps(6, eGameEvent_Mode4TW_MoveToTeamTwo);
    StepUntil([&] { return !log->results.empty(); }, 2);
    ASSERT_FALSE(log->results.empty());
    EXPECT_FALSE(log->results[0]);
    engine.StepSeconds(7.0f);

    std::vector<TugWarCharacterLogic*> losers = Team(PlayerTeam::One);
    int fell = 0;
    for (auto* m : losers) {
        fell += m->fell();
        EXPECT_TRUE(m->inWater()) << m->playerInfo->nickName;
        for (auto* mesh : m->gameObject().GetComponentsInChildren<ko::MeshRenderer>())
            EXPECT_FALSE(mesh->enabled()) << "a part of " << m->playerInfo->nickName << " shows under water";
        EXPECT_EQ(m->playerInfo->state, PlayerProgressState::Lose);
        EXPECT_EQ(m->transform().parent(), nullptr);
    }
    EXPECT_EQ(fell, 15);
    // Fourteen opponents by name, and the local player's one line in its own words.
    EXPECT_EQ(log->ChatContaining("was eliminated"), 14);
    EXPECT_EQ(log->ChatContaining("You were eliminated"), 1);
    EXPECT_EQ(ko::Haptics::PulseCount() - pulsesBefore, 15u);
    // The judge's loss decides; the local player's own fall after it decides nothing.
    EXPECT_EQ(log->results, (std::vector<bool>{false}));
    EXPECT_EQ(UserDataController::PlayCount(), 1);

    EventCenter::Broadcast(EGameEvent::StageComplete, false);
    engine.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Stage().resultPos.z, 18.0f);
    EXPECT_NEAR(LineZ(), 18.0f, 1e-4f);
    EXPECT_EQ(UserDataController::PlayCount(), 1);
    EXPECT_TRUE(GameUIController::Instance->failedPanel->activeInHierarchy());
    EXPECT_FALSE(GameUIController::Instance->winPanel->activeInHierarchy());
}

TEST_F(TugWarTest, TheBotKeepsTheMarkerInTheWindowAndItsTeamWins) {
    Load();
    TugWarAutoplay& bot = AttachTugWarAutoplay();
    StepUntil([&] { return !log->results.empty(); }, 80);
    ASSERT_FALSE(log->results.empty());
    EXPECT_TRUE(log->results[0]);
    EXPECT_GT(bot.taps(), 20);
    // With 0.01 gained per check, passing 0.2 takes more than twenty checks inside the window, and
    // further ones to make up for any sinking. A win by the team alone would not satisfy this.
    EXPECT_GT(FakePlayerManager::Instance->MyPlayerInfo()->progress, 0.2f);
}

}  // namespace
}  // namespace tug_war_test
