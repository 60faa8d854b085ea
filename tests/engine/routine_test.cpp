/*
 * Runs coroutines and delayed calls on the engine's clock and checks in which frame they go on and
 * what ends them. Host supplies the coroutines, which log their progress, some with the frame
 * number; tests start them, step frames and read the log. Both kinds of schedule belong to a
 * component, so destroying its object must leave nothing behind, and deactivating it stops the
 * coroutines.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"

using namespace ko;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    Routine Waits(float seconds) {
        log.push_back("begin");
        co_await WaitForSeconds{seconds};
        log.push_back("after " + std::to_string(Time::frameCount()));
    }
    Routine Frames() {
        log.push_back("f0");
        co_await NextFrame{};
        log.push_back("f1@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("f2@" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        log.push_back("inner-begin");
        co_await WaitForSeconds{0.1f};
        log.push_back("inner-end");
    }
    Routine Outer() {
        log.push_back("outer-begin");
        // Awaiting a routine suspends Outer until Inner has ended, across the frames in which
        // Inner waits.
        co_await Inner();
        log.push_back("outer-end");
    }
    // Never ends by itself, so it leaves the engine's count only when something stops it.
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
};

using RoutineTest = EngineTest;

TEST_F(RoutineTest, StartRunsToFirstWaitAndSecondsWaitResumesOnFirstFrameAtOrPastDeadline) {
    auto& h = GameObject::Create().AddComponent<Host>();
    h.StartCoroutine(h.Waits(0.5f));
    EXPECT_EQ(h.log, (std::vector<std::string>{"begin"}));
    // 0.5 s at 1/60 s per frame: frame 30 is the first with 0.5 s passed.
    engine.StepFrames(29);
    EXPECT_EQ(h.log.size(), 1u);
    engine.StepFrames(1);
    EXPECT_EQ(h.log.back(), "after 30");
}

TEST_F(RoutineTest, ZeroSecondWaitAndFrameWaitNeverResumeInTheSameFrame) {
    auto& h = GameObject::Create().AddComponent<Host>();
    engine.StepFrames(3);
    h.StartCoroutine(h.Waits(0.0f));
    h.StartCoroutine(h.Frames());
    EXPECT_EQ(h.log, (std::vector<std::string>{"begin", "f0"}));
    engine.StepFrames(2);
    // Started in frame 3: the zero wait and the first NextFrame both resume in frame 4, the second
    // NextFrame in frame 5.
    EXPECT_EQ(h.log, (std::vector<std::string>{"begin", "f0", "after 4", "f1@4", "f2@5"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    auto& h = GameObject::Create().AddComponent<Host>();
    h.StartCoroutine(h.Outer());
    EXPECT_EQ(h.log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    engine.StepSeconds(0.2f);
    EXPECT_EQ(h.log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, StopOneStopAllAndDestructionEndRoutinesAndDelayedCalls) {
    auto& obj = GameObject::Create();
    auto& h = obj.AddComponent<Host>();
    RoutineId a = h.StartCoroutine(h.Forever());
    h.StartCoroutine(h.Forever());
    EXPECT_EQ(engine.routineCount(), 2u);
    h.StopCoroutine(a);
    EXPECT_EQ(engine.routineCount(), 1u);
    h.StopAllCoroutines();
    EXPECT_EQ(engine.routineCount(), 0u);

    bool called = false;
    h.StartCoroutine(h.Forever());
    h.Invoke("Later", 1.0f, [&] { called = true; });
    // Between frames destruction takes effect at once, so both counts can be read straight after
    // it.
    GameObject::Destroy(obj);
    EXPECT_EQ(engine.routineCount(), 0u);
    EXPECT_EQ(engine.delayedCallCount(), 0u);
    // Runs past the 1 s at which Later was due.
    engine.StepSeconds(2.0f);
    EXPECT_FALSE(called);
    EXPECT_EQ(engine.orphanedSchedules(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    auto& obj = GameObject::Create();
    auto& h = obj.AddComponent<Host>();
    h.StartCoroutine(h.Forever());
    obj.SetActive(false);
    EXPECT_EQ(engine.routineCount(), 0u);
    // The returned id converts to false, telling the caller that no routine was started.
    EXPECT_FALSE(h.StartCoroutine(h.Forever()));  // inactive: nothing starts
}

TEST_F(RoutineTest, DelayedCallsDueTogetherKeepTheirOrderAndCanBeCancelled) {
    auto& h = GameObject::Create().AddComponent<Host>();
    std::vector<std::string> order;
    h.Invoke("B", 0.5f, [&] { order.push_back("B"); });
    h.Invoke("A", 0.5f, [&] { order.push_back("A"); });
    h.Invoke("Early", 0.25f, [&] { order.push_back("Early"); });
    h.Invoke("Cancelled", 0.5f, [&] { order.push_back("Cancelled"); });
    EXPECT_TRUE(h.IsInvoking("Cancelled"));
    h.CancelInvoke("Cancelled");
    EXPECT_FALSE(h.IsInvoking("Cancelled"));
    // The time reaches 0.333 s here, past Early's 0.25 s, and 0.667 s with the next step, past the
    // 0.5 s of B and A; equal deadlines keep the order of the Invoke calls.
    engine.Step(1.0f / 3.0f);  // one long frame: all three are due
    engine.Step(1.0f / 3.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"Early", "B", "A"}));
}

TEST_F(RoutineTest, RepeatingCallRunsAtItsRateUntilCancelled) {
    auto& h = GameObject::Create().AddComponent<Host>();
    int n = 0;
    h.InvokeRepeating("Tick", 0.1f, 0.5f, [&] { ++n; });
    engine.StepSeconds(1.2f);  // 0.1, 0.6, 1.1
    EXPECT_EQ(n, 3);
    // Called without a name, it ends Tick as well; otherwise the second stepped below would add
    // runs at 1.6 and 2.1 s.
    h.CancelInvoke();
    engine.StepSeconds(1.0f);
    EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, FrameTimeIsCappedAtAThirdOfASecond) {
    // A frame of five seconds counts as only a third of a second in deltaTime.
    engine.Step(5.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
}

}  // namespace
