// The local runner under the doll's eye, in the loaded scene and played through the joystick:
// holding the stick when the watching starts, or touching it at any moment of the watch, gets
// the runner shot at the next check; letting go before the watch keeps it in the race.
#include "modes/red_light/red_light_events.h"
#include "red_light_fixture.h"
#include "ui/game_ui_controller.h"

namespace red_light_test {
namespace {

class WatchingWindowTest : public RedLightSceneTest {
protected:
    // Fixed phase lengths so the test knows when each begins.
    void FixTheDoll(float writing, float front, float watch, float back) {
        TeacherLogic& doll = Doll();
        doll.WritingTime = {writing, writing};
        doll.TurningToFrontTime = {front, front};
        doll.MonitorTime = {watch, watch};
        doll.TurningToBackTime = {back, back};
    }
    long long FrameOfFirst(EGameEvent id) const {
        auto list = bus.Of(id);
        return list.empty() ? -1 : list.front().frame;
    }
    // The frame at whose end the local record left the race.
    long long StepUntilOut(float maxSeconds) {
        StepUntil([this] { return Me().state != PlayerProgressState::InChallenge; }, maxSeconds);
        return ko::Time::frameCount();
    }
};

TEST_F(WatchingWindowTest, HoldingTheStickAsTheWatchBeginsIsCaughtAtTheWindowsFirstCheck) {
    Load(3);
    FixTheDoll(2.0f, 0.5f, 2.0f, 0.5f);
    StepToStart();
    HoldStick();
    StepUntil([this] { return bus.Count(eGameEvent_Mode2CR_Teacher_EnterMonitor) > 0; }, 5);
    long long watchFrame = FrameOfFirst(eGameEvent_Mode2CR_Teacher_EnterMonitor);
    EXPECT_EQ(Me().state, PlayerProgressState::InChallenge) << "not caught before the watch";
    EXPECT_GT(Runner().transform().position().x, -19.0f) << "the stick really ran the runner";

    long long caught = StepUntilOut(1);
    EXPECT_LE(caught, watchFrame + 1);
    EXPECT_EQ(Me().state, PlayerProgressState::Lose);
    ASSERT_EQ(bus.Count(EGameEvent::StageComplete), 1);
    EXPECT_EQ(bus.Of(EGameEvent::StageComplete)[0].value, 0.0f);
    EXPECT_EQ(bus.ChatLinesContaining("You were eliminated"), 1);
    EXPECT_TRUE(Runner().animator->GetBool("IsDead"));
    ASSERT_NE(GameUIController::Instance, nullptr);
    EXPECT_EQ(GameUIController::Instance->loseCause(), "Result_Cause_Moved") << "what the loss screen names";

    // Shot, the runner drops where it stands even with the stick still held.
    float x = Runner().transform().position().x;
    engine.StepSeconds(1.0f);
    EXPECT_NEAR(Runner().transform().position().x, x, 0.05f);
    EXPECT_EQ(bus.Count(EGameEvent::StageComplete), 1);
}

TEST_F(WatchingWindowTest, LettingGoBeforeTheWatchSurvivesItButTouchingTheStickDuringItIsCaught) {
    Load(4);
    FixTheDoll(2.0f, 0.6f, 2.0f, 0.5f);
    StepToStart();
    HoldStick();
    StepUntil([this] { return bus.Count(eGameEvent_Mode2CR_Teacher_EnterTurningToFront) > 0; }, 5);
    ReleaseStick();
    StepUntil([this] { return bus.Count(eGameEvent_Mode2CR_Teacher_EnterMonitor) > 0; }, 2);
    engine.StepSeconds(1.2f);  // well into the 2-second watch
    EXPECT_EQ(Me().state, PlayerProgressState::InChallenge);

    long long touched = ko::Time::frameCount();
    HoldStick();
    long long caught = StepUntilOut(1);
    EXPECT_LE(caught, touched + 2) << "the touch shows in the next frame and is caught there";
    EXPECT_EQ(Me().state, PlayerProgressState::Lose);
    EXPECT_EQ(bus.Count(EGameEvent::StageComplete), 1);
}

}  // namespace
}  // namespace red_light_test
