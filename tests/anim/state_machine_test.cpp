#include <cmath>
#include <string>

#include "anim_fixture.h"

using namespace ko;
using Mode = AnimatorConditionMode;

namespace {

// A runner's controller: idle and run on a speed, a cheer on a trigger that returns by exit
// time, death from any state on a bool, and idle variants picked by an integer.
std::shared_ptr<AnimatorController> Runner() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Runner";
    c->AddParameter("Speed", AnimatorParameterType::Float);
    c->AddParameter("IsDead", AnimatorParameterType::Bool);
    c->AddParameter("Cheer", AnimatorParameterType::Trigger);
    c->AddParameter("Idle", AnimatorParameterType::Int);
    c->AddState("Idle", AnimTest::Hold(0));
    c->AddState("Run", AnimTest::Hold(10));
    c->AddState("Cheer", AnimTest::Hold(20), 0.5f);
    c->AddState("Dead", AnimTest::Clock());
    c->AddState("Idle2", AnimTest::Hold(30));
    c->AddState("Idle3", AnimTest::Hold(40));
    c->AddTransition("Idle", "Run").When(Mode::Greater, "Speed", 0.1f).Duration(0);
    c->AddTransition("Run", "Idle").When(Mode::Less, "Speed", 0.1f).Duration(0);
    c->AddTransition("Idle", "Cheer").When(Mode::If, "Cheer").Duration(0);
    c->AddTransition("Cheer", "Idle").ExitTime(1.0f).Duration(0);
    c->AddTransition("Idle", "Idle2").When(Mode::Equals, "Idle", 2).Duration(0);
    c->AddTransition("Idle", "Idle3").When(Mode::Equals, "Idle", 3).Duration(0);
    c->AddAnyStateTransition("Dead").When(Mode::If, "IsDead").Duration(0);
    return c;
}

class StateMachineTest : public AnimTest {};

TEST_F(StateMachineTest, FloatAndBoolParametersMoveBetweenStatesAndDeathIsFinal) {
    Animator& a = MakeAnimated(Runner());
    EXPECT_EQ(a.currentStateName(), "Idle");  // the first state is the entry
    a.SetFloat("Speed", 1);
    engine.StepFrames(1);
    EXPECT_EQ(a.currentStateName(), "Run");
    EXPECT_FLOAT_EQ(BodyAngle(), 10);  // the new state shows in the same frame
    a.SetFloat("Speed", 0);
    engine.StepFrames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");

    a.SetFloat("Speed", 1);
    a.SetBool("IsDead", true);
    engine.StepFrames(1);
    EXPECT_EQ(a.currentStateName(), "Dead");  // the any-state transition wins
    EXPECT_TRUE(a.GetBool("IsDead"));
    engine.StepSeconds(1.0f);
    // Still true, but the transition does not restart the state it leads to.
    EXPECT_EQ(a.currentStateName(), "Dead");
    EXPECT_NEAR(a.stateTime(), 1.0f, 0.02f);
}

TEST_F(StateMachineTest, TriggerFiresOnceIsUsedUpAndExitTimeReturns) {
    Animator& a = MakeAnimated(Runner());
    a.SetTrigger("Cheer");
    engine.StepFrames(1);
    EXPECT_EQ(a.currentStateName(), "Cheer");
    EXPECT_FALSE(a.GetBool("Cheer"));  // used up by the transition
    engine.StepSeconds(0.4f);
    EXPECT_EQ(a.currentStateName(), "Cheer");
    engine.StepSeconds(0.15f);  // past the 0.5 s pass: back by exit time, no second cheer
    EXPECT_EQ(a.currentStateName(), "Idle");
    engine.StepFrames(5);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(StateMachineTest, PendingTriggerWaitsForAStateThatUsesItUnlessReset) {
    Animator& a = MakeAnimated(Runner());
    a.SetFloat("Speed", 1);
    engine.StepFrames(1);
    a.SetTrigger("Cheer");  // nothing leaves Run on it
    engine.StepFrames(3);
    EXPECT_EQ(a.currentStateName(), "Run");
    a.SetFloat("Speed", 0);
    engine.StepFrames(2);  // Idle, then the waiting trigger takes it on
    EXPECT_EQ(a.currentStateName(), "Cheer");

    Animator& b = MakeAnimated(Runner());
    b.SetFloat("Speed", 1);
    engine.StepFrames(1);
    b.SetTrigger("Cheer");
    b.ResetTrigger("Cheer");
    b.SetFloat("Speed", 0);
    engine.StepFrames(3);
    EXPECT_EQ(b.currentStateName(), "Idle");
}

TEST_F(StateMachineTest, IntegerParameterPicksTheIdleVariant) {
    struct Case {
        int value;
        const char* state;
    };
    for (Case c : {Case{1, "Idle"}, Case{2, "Idle2"}, Case{3, "Idle3"}}) {
        Animator& a = MakeAnimated(Runner());
        a.SetInteger("Idle", c.value);
        engine.StepFrames(1);
        EXPECT_EQ(a.currentStateName(), c.state) << c.value;
        EXPECT_EQ(a.GetInteger("Idle"), c.value);
    }
}

TEST_F(StateMachineTest, PlayKeepsARunningStateUnlessATimeIsGiven) {
    Animator& a = MakeAnimated(Runner());
    a.Play("Dead");
    engine.StepSeconds(0.5f);
    a.Play("Dead");  // already playing: goes on
    engine.StepFrames(1);
    EXPECT_GT(a.stateTime(), 0.45f);
    a.Play("Dead", 0.0f);  // restart from the beginning
    EXPECT_FLOAT_EQ(a.stateTime(), 0.0f);
    a.Play("Dead", 0.5f);  // half way through a 1 s pass
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
}

TEST_F(StateMachineTest, UnknownNamesChangeNothingAndUndeclaredParametersAreCreated) {
    Animator& a = MakeAnimated(Runner());
    a.Play("Run");
    a.Play("NoSuchState");
    a.CrossFade("NoSuchState", 0.2f);
    EXPECT_EQ(a.currentStateName(), "Run");
    EXPECT_FALSE(a.HasParameter("HorizontalSpeed"));
    a.SetFloat("HorizontalSpeed", 1);
    EXPECT_FLOAT_EQ(a.GetFloat("HorizontalSpeed"), 1);
    EXPECT_FALSE(a.GetBool("NeverSet"));
    EXPECT_EQ(a.GetInteger("NeverSet"), 0);
}

TEST_F(StateMachineTest, ParametersNamedOnceActAsTheirNamesEvenWhenTwoNamesShareAHash) {
    // "PtAZo" and "PLcna" have the same 32-bit hash.
    static_assert(AnimatorParam::Hash("PtAZo") == AnimatorParam::Hash("PLcna"));
    constexpr AnimatorParam kSpeed("Speed"), kDead("IsDead"), kFirst("PtAZo"), kSecond("PLcna");
    Animator& a = MakeAnimated(Runner());
    a.SetFloat(kSpeed, 1);
    engine.StepFrames(1);
    EXPECT_EQ(a.currentStateName(), "Run");
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1);

    // Undeclared: created under the name, as by name, and not mistaken for a namesake by hash.
    EXPECT_FALSE(a.GetBool(kFirst));
    a.SetFloat(kFirst, 2);
    EXPECT_FLOAT_EQ(a.GetFloat("PtAZo"), 2);
    EXPECT_FALSE(a.HasParameter("PLcna"));
    EXPECT_FLOAT_EQ(a.GetFloat(kSecond), 0);
    a.SetFloat(kSecond, 3);
    std::string second = "PLcna";  // the same name from another text
    EXPECT_FLOAT_EQ(a.GetFloat(AnimatorParam(second)), 3);
    EXPECT_FLOAT_EQ(a.GetFloat(kFirst), 2);
    EXPECT_FLOAT_EQ(a.GetFloat(kSecond), 3);

    a.SetBool(kDead, true);
    engine.StepFrames(1);
    EXPECT_EQ(a.currentStateName(), "Dead");
    EXPECT_TRUE(a.GetBool(kDead));
    a.SetFloat(kSpeed, std::nanf(""));  // as by name: a value that is not a number reads as 0
    EXPECT_FLOAT_EQ(a.GetFloat(kSpeed), 0);
}

TEST_F(StateMachineTest, ControllerValidationNamesTheProblems) {
    AnimatorController c;
    c.AddState("A", {}, 0.0f);
    c.AddState("A");
    c.AddTransition("A", "Missing");
    c.AddAnyStateTransition("A").When(Mode::If, "Undeclared");
    auto problems = c.Validate();
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_TRUE(Runner()->Validate().empty());
    // A broken transition is skipped; the rest of the controller still plays.
    auto shared = std::make_shared<AnimatorController>(c);
    Animator& a = MakeAnimated(shared);
    engine.StepFrames(2);
    EXPECT_EQ(a.currentStateName(), "A");
}

TEST_F(StateMachineTest, SpeedParameterScalesTheStateClock) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Pace", AnimatorParameterType::Float, 1);
    c->AddState("Run", Clock()).speedParameter = "Pace";
    Animator& a = MakeAnimated(c);
    a.SetFloat("Pace", 2);
    engine.StepSeconds(0.5f);
    EXPECT_NEAR(a.stateTime(), 1.0f, 0.03f);
}

}  // namespace

namespace {

// A run that draws nothing: an animator whose pose nobody reads follows its states exactly as
// a posed one does, and its rig stays put; one marked as read is posed as ever.
TEST_F(StateMachineTest, UnreadPosesAreSkippedWhenNothingDrawsButTheStatesRunAlike) {
    engine.settings.drawsNothing = true;
    Animator& unread = MakeAnimated(Runner());
    Transform* unreadBody = body;
    Animator& read = MakeAnimated(Runner());
    read.poseRead = true;
    for (Animator* a : {&unread, &read}) a->SetFloat("Speed", 1);
    engine.StepFrames(1);
    for (Animator* a : {&unread, &read}) {
        EXPECT_EQ(a->currentStateName(), "Run");
        a->SetTrigger("Cheer");
        a->SetFloat("Speed", 0);
    }
    engine.StepFrames(2);
    for (Animator* a : {&unread, &read}) EXPECT_EQ(a->currentStateName(), "Cheer");
    EXPECT_FLOAT_EQ(BodyAngle(), 20);  // the read one shows its state
    EXPECT_EQ(unreadBody->localRotation(), Quaternion::identity());
    EXPECT_FLOAT_EQ(unread.stateTime(), read.stateTime());

    // Drawn again, the unread one shows its state on the next frame.
    engine.settings.drawsNothing = false;
    engine.StepFrames(1);
    ko::Vector3 e = unreadBody->localEulerAngles();
    EXPECT_FLOAT_EQ(e.x > 180 ? e.x - 360 : e.x, 20);
}

}  // namespace
