// The local runner's rules on a bare figure moved by hand: progress from the distance left,
// the finish line, the catch and the time-out. The start line is at x = -20, the finish at 20.
#include "modes/red_light/player_logic.h"
#include "modes/red_light/red_light_events.h"
#include "red_light_fixture.h"

namespace red_light_test {
namespace {

// Drives one PlayerLogic without loading the scene: tests set its position by hand and broadcast
// the steering, watch and time-out events themselves. Position is evaluated when a frame is
// stepped, so a placement is followed by a step before its result is read. Outcomes are read from
// the PlayerInfo the logic points to and from the bus log, which shows whether a result was
// announced once and with which chat line. A decided result is final, and several tests run on or
// repeat an event to prove it.
class LocalRunnerTest : public RedLightTest {
protected:
    LocalRunnerTest() : info(0, GameMode::CrossRoad, PlayerTeam::None) {
        info.nickName = "Ann";
        endLine.transform().SetPosition({20, 0, 0});
        runner.transform().SetPosition({-20, 0, 0});
        logic = &runner.AddComponent<PlayerLogic>();
        // The logic gets only a pointer, so the PlayerInfo belongs to the fixture and has to stay
        // alive while frames are stepped.
        logic->playerInfo = &info;
        logic->endlineTrans = &endLine;
        // Must match the two positions above: from -20 to 20 is 40.
        logic->distanceFromStartToEnd = 40;
    }
    void PlaceAt(float x) { runner.transform().SetPosition({x, 0, 0}); }
    static void Steer(bool on) { EventCenter::Broadcast(EGameEvent::eGameEvent_PlayerMoveStateChanged, on); }
    static void Watch(float seconds) {
        EventCenter::Broadcast(eGameEvent_Mode2CR_Teacher_EnterMonitor, seconds);
    }
    // The local runner's lines are worded for the local player.
    static std::string Line(const char* key) { return LanguageSetting::GetString(std::string(key) + "_You"); }

    PlayerInfo info;
    ko::GameObject& endLine = ko::GameObject::Create("EndLine");
    ko::GameObject& runner = ko::GameObject::Create("Character_0_Ann");
    PlayerLogic* logic = nullptr;
};

TEST_F(LocalRunnerTest, ProgressFollowsTheDistanceLeftAndOnlyPassingTheLineWins) {
    struct Case {
        float x;
        float progress;
        PlayerProgressState state;
    };
    // Progress is the share of the 40 units already covered: at x 0, 20 are left, giving 0.5. At
    // -25 the distance left is 45, which is held at 0. On the line the value stops at 0.99, and 1
    // comes only with the win.
    const Case cases[] = {
        {-25, 0.0f, PlayerProgressState::InChallenge},  // behind the start: no negative progress
        {-20, 0.0f, PlayerProgressState::InChallenge}, {0, 0.5f, PlayerProgressState::InChallenge},
        {20, 0.99f, PlayerProgressState::InChallenge},  // on the line is not over it, nor 100 %
        {20.001f, 1.0f, PlayerProgressState::Win},
    };
    engine.StepFrames(1);
    for (const Case& c : cases) {
        PlaceAt(c.x);
        engine.StepFrames(1);
        EXPECT_NEAR(info.progress, c.progress, 1e-5f) << "at x " << c.x;
        EXPECT_EQ(info.state, c.state) << "at x " << c.x;
    }
    // Counted over all the placements, so the earlier positions must not have announced anything.
    EXPECT_EQ(bus.Count(EGameEvent::StageComplete), 1);
    EXPECT_EQ(bus.ChatLinesContaining(Line("Common_Survived")), 1);
}

TEST_F(LocalRunnerTest, CrossingInTheFrameTheWatchOpensWhileSteeringSurvives) {
    PlaceAt(19.99f);
    engine.StepFrames(2);
    Steer(true);
    // Steering during a watch normally means being caught. Both events are sent before the frame
    // is stepped, so the crossing and the catch compete in the same frame, and the crossing has to
    // win.
    Watch(2.0f);
    PlaceAt(20.02f);  // the stride that carries it over the line
    engine.StepFrames(1);
    EXPECT_EQ(info.state, PlayerProgressState::Win);
    // Runs past the end of the two-second watch, so a catch that came late would show up in the
    // counts below.
    engine.StepSeconds(2.5f);
    ASSERT_EQ(bus.Count(EGameEvent::StageComplete), 1);
    // The event carries 1 for a win and 0 for a loss.
    EXPECT_EQ(bus.Of(EGameEvent::StageComplete)[0].value, 1.0f);
    EXPECT_EQ(bus.ChatLinesContaining(Line("Common_Fail")), 0);
    EXPECT_EQ(bus.ChatLinesContaining(Line("Common_Survived")), 1);
}

TEST_F(LocalRunnerTest, SteeringAtAnyMomentOfTheWatchIsCaughtAndStandingStillIsNot) {
    PlaceAt(0);
    engine.StepFrames(1);
    Watch(1.0f);
    // Halfway through the one-second watch, so the steering that follows starts well after the
    // watch opened.
    engine.StepSeconds(0.5f);
    EXPECT_EQ(info.state, PlayerProgressState::InChallenge) << "standing still under the eye";
    Steer(true);
    engine.StepFrames(1);
    EXPECT_EQ(info.state, PlayerProgressState::Lose);
    ASSERT_EQ(bus.Count(EGameEvent::StageComplete), 1);
    EXPECT_EQ(bus.Of(EGameEvent::StageComplete)[0].value, 0.0f);
    EXPECT_EQ(bus.ChatLinesContaining(Line("Common_Fail")), 1);
}

TEST_F(LocalRunnerTest, SteeringAfterTheWatchHasEndedIsFree) {
    PlaceAt(0);
    engine.StepFrames(1);
    Watch(0.5f);
    engine.StepSeconds(0.6f);
    Steer(true);
    engine.StepSeconds(1.0f);
    EXPECT_EQ(info.state, PlayerProgressState::InChallenge);
    // Shows that the steering did arrive; otherwise the runner might have survived merely because
    // the input was ignored.
    EXPECT_EQ(logic->playerActionState, PlayerActionState::Running);
}

TEST_F(LocalRunnerTest, TheTimeOutShootsARunnerOnTheFieldAndLeavesAFinisherAlone) {
    PlaceAt(5);
    PlayerInfo finisher(1, GameMode::CrossRoad, PlayerTeam::None);
    finisher.nickName = "Bo";
    ko::GameObject& through = ko::GameObject::Create("Character_1_Bo");
    // One unit past the line at 20, so the next frame makes this runner a finisher by the normal
    // rule instead of by setting its state.
    through.transform().SetPosition({21, 0, 0});
    auto& other = through.AddComponent<PlayerLogic>();
    other.playerInfo = &finisher;
    other.endlineTrans = &endLine;
    other.distanceFromStartToEnd = 40;
    engine.StepFrames(1);
    ASSERT_EQ(finisher.state, PlayerProgressState::Win);
    // Drops the finisher's own win from the log, so the counts below cover the time-out alone.
    bus.entries.clear();
    bus.chat.clear();

    EventCenter::Broadcast(EGameEvent::eGameEvent_TimeOver);
    // No frame is stepped after the broadcast: the time-out decides the result within the call.
    EXPECT_EQ(info.state, PlayerProgressState::Lose);
    EXPECT_EQ(finisher.state, PlayerProgressState::Win);
    ASSERT_EQ(bus.Count(EGameEvent::StageComplete), 1);
    EXPECT_EQ(bus.Of(EGameEvent::StageComplete)[0].value, 0.0f);
    EXPECT_EQ(bus.chat, std::vector<std::string>{Line("Common_Fail")});
    // A second time-out finds nobody left to shoot.
    EventCenter::Broadcast(EGameEvent::eGameEvent_TimeOver);
    EXPECT_EQ(bus.Count(EGameEvent::StageComplete), 1);
}

}  // namespace
}  // namespace red_light_test
