/*
 * Checks how the animator moves from one state to another: blending, interruption, freezing,
 * disabling and destruction. Each test builds a figure from the same small controller, steps the
 * engine by whole frames and reads the result from the angle of the body bone. As the states hold
 * known angles, that angle shows how much of each state is in the pose.
 */
#include "anim_fixture.h"

using namespace ko;

namespace {

// The held angles 0, 40 and 80 are far enough apart to tell a blend from a pure state. "A" is the
// entry state, which the tests on enabling and reactivation rely on.
std::shared_ptr<AnimatorController> ThreeHolds() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A", AnimTest::Hold(0));
    c->AddState("B", AnimTest::Hold(40));
    c->AddState("C", AnimTest::Hold(80));
    c->AddState("Clock", AnimTest::Clock());
    return c;
}

class CrossFadeTest : public AnimTest {
protected:
    void Frames(int n) { engine.StepFrames(n); }
};

TEST_F(CrossFadeTest, WeightRisesLinearlyAndThePoseBlends) {
    Animator& a = MakeAnimated(ThreeHolds());
    Frames(1);
    a.CrossFade("B", 0.5f);
    EXPECT_TRUE(a.isInTransition());
    EXPECT_EQ(a.currentStateName(), "B");
    EXPECT_EQ(a.previousStateName(), "A");
    struct Sample {
        int frames;  // at 60 frames a second
        float weight;
    };
    // The sample frames count from the start of the fade, so the loop steps only the difference:
    // 6, then 9, then 9. After 6 frames, 0.1 of 0.5 seconds has passed: weight 0.2 and angle 8.
    int done = 0;
    for (Sample s : {Sample{6, 0.2f}, Sample{15, 0.5f}, Sample{24, 0.8f}}) {
        Frames(s.frames - done);
        done = s.frames;
        EXPECT_NEAR(a.transitionWeight(), s.weight, 1e-3f) << s.frames;
        EXPECT_NEAR(BodyAngle(), 40 * s.weight, 0.05f) << s.frames;
    }
    Frames(30 - done);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_FLOAT_EQ(a.transitionWeight(), 1.0f);
    EXPECT_NEAR(BodyAngle(), 40, 1e-3f);
}

TEST_F(CrossFadeTest, InterruptedFadeStartsFromWhatIsShowing) {
    Animator& a = MakeAnimated(ThreeHolds());
    Frames(1);
    a.CrossFade("B", 0.5f);
    Frames(15);  // half way: body at 20
    a.CrossFade("C", 0.5f);
    EXPECT_EQ(a.previousStateName(), "");  // fading out of a snapshot, not a state
    Frames(1);
    // The expected angle is 22. Starting from the full pose of B would give about 41, and from A
    // about 3.
    EXPECT_NEAR(BodyAngle(), 20 + (80 - 20) / 30.0f, 0.1f);  // no jump back to A or on to B
    Frames(29);
    EXPECT_NEAR(BodyAngle(), 80, 1e-3f);
}

TEST_F(CrossFadeTest, ZeroLengthFadeSwitchesAtOnceAndFadingToTheCurrentStateIsIgnored) {
    Animator& a = MakeAnimated(ThreeHolds());
    a.CrossFade("B", 0);
    Frames(1);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_NEAR(BodyAngle(), 40, 1e-3f);
    a.CrossFade("Clock", 0);
    Frames(30);
    a.CrossFade("Clock", 0.3f);  // already playing: goes on, no fade
    EXPECT_FALSE(a.isInTransition());
    // Thirty frames are 0.5 seconds; a restart would have put the clock back to 0.
    EXPECT_NEAR(a.stateTime(), 0.5f, 0.02f);
}

TEST_F(CrossFadeTest, SpeedZeroFreezesClockFadeAndPose) {
    Animator& a = MakeAnimated(ThreeHolds());
    a.Play("Clock");
    Frames(30);
    a.CrossFade("B", 0.5f);
    Frames(6);
    a.speed = 0;
    // Taken 6 frames into a 30-frame fade, so the weight is caught midway, where any progress
    // would show.
    float pose = BodyAngle(), weight = a.transitionWeight(), time = a.stateTime();
    Frames(120);
    EXPECT_FLOAT_EQ(BodyAngle(), pose);
    EXPECT_FLOAT_EQ(a.transitionWeight(), weight);
    EXPECT_FLOAT_EQ(a.stateTime(), time);
    a.speed = 1;
    // The fade has 24 frames left, so 30 are enough only if it resumes where it stopped.
    Frames(30);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_NEAR(BodyAngle(), 40, 1e-3f);
}

TEST_F(CrossFadeTest, FrozenAnimatorStillShowsAStatePlayedWhileFrozen) {
    // The tug of war plays a holding pose and freezes it until the start.
    Animator& a = MakeAnimated(ThreeHolds());
    a.Play("C");
    a.speed = 0;
    // No time passes at speed 0, yet the pose of C has to reach the bone.
    Frames(2);
    EXPECT_NEAR(BodyAngle(), 80, 1e-3f);
}

TEST_F(CrossFadeTest, DisabledAnimatorLeavesThePoseAndRestartsWhenEnabled) {
    Animator& a = MakeAnimated(ThreeHolds());
    a.Play("B");
    Frames(1);
    a.SetEnabled(false);
    // Played while disabled, to show that enabling goes back to A and does not pick up C.
    a.Play("C");
    body->SetLocalEulerAngles({5, 0, 0});  // someone else owns the bone now
    Frames(10);
    // A disabled animator that still wrote its pose would replace the 5 set by hand.
    EXPECT_NEAR(BodyAngle(), 5, 1e-3f);
    a.SetEnabled(true);  // back from the entry state
    EXPECT_EQ(a.currentStateName(), "A");
    Frames(1);
    EXPECT_NEAR(BodyAngle(), 0, 1e-3f);
}

TEST_F(CrossFadeTest, AnimatorOnAnInactiveObjectWaitsAndADestroyedOneIsDropped) {
    Animator& a = MakeAnimated(ThreeHolds());
    a.Play("Clock");
    a.gameObject().SetActive(false);
    Frames(10);
    a.gameObject().SetActive(true);  // reactivation restarts like re-enabling
    Frames(1);
    EXPECT_EQ(a.currentStateName(), "A");

    auto& sys = engine.GetSystem<AnimationSystem>();
    EXPECT_EQ(sys.animatorCount(), 1u);
    GameObject::Destroy(a.gameObject());
    // The object is destroyed first and the count read after two frames, which leaves the system
    // time to drop its entry.
    Frames(2);
    EXPECT_EQ(sys.animatorCount(), 0u);
}

}  // namespace
