/*
 * Checks the tween core on plain floats: easing, timing, delays, loops, pausing, time scale, kills
 * and failing completions. A test starts a tween, mostly with FloatTo on the fixture's value,
 * advances the engine by Seconds or StepFrames, and then looks at the value, the handle and what
 * the completion recorded. Many expectations depend on the exact frame, counted at 60 frames a
 * second, and on tweens taking their turn in creation order. The step sizes therefore matter as
 * much as the expected values.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace ko;

namespace {

// The curve runs from 0 to 1. The tweens last one second, so `at` is both the progress and the
// time to step.
struct EaseCase {
    Ease ease;
    float at;
    float expected;
};

TEST_F(TweenTest, EasedValueAtPointsOfTheCurve) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f}, {Ease::Linear, 0.5f, 0.5f},      {Ease::InQuad, 0.25f, 0.0625f},
        {Ease::InQuad, 0.5f, 0.25f},  {Ease::InQuad, 0.75f, 0.5625f},  {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::OutQuad, 0.5f, 0.75f}, {Ease::OutQuad, 0.75f, 0.9375f},
    };
    for (const auto& c : cases) {
        value = 10.0f;
        FloatTo(14.0f, 1.0f).SetEase(c.ease);
        Seconds(c.at);
        // InQuad half way gives 0.25, so the value is 10 + 4 * 0.25 = 11.
        EXPECT_NEAR(value, 10.0f + 4.0f * c.expected, 1e-4f) << "ease " << int(c.ease) << " at " << c.at;
        // Lets the tween end before the next case starts; otherwise two tweens would write the
        // same value.
        Seconds(1.0f);
        EXPECT_FLOAT_EQ(value, 14.0f);
    }
    // Out of range progress is clamped.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 2.0f), 1.0f);
}

TEST_F(TweenTest, CompletesOnTheFirstFrameAtWhichItsDurationHasPassed) {
    // Started between frames and from inside an Update: both measure from the time of that
    // frame, like a routine's wait, and at 60 frames a second 0.5 s are 30 frames.
    struct Starter : Component {
        float* value = nullptr;
        std::vector<float>* done = nullptr;
        void Update() override {
            // Limits the component to one tween, started in frame 3, which is at 3/60 = 0.05 s.
            if (Time::frameCount() != 3) return;
            tween::To<float>([this] { return *value; }, [this](float v) { *value = v; }, 1.0f, 0.5f)
                .OnComplete([this] { done->push_back(Time::time()); });
        }
    };
    std::vector<float> done;
    float other = 0.0f;
    auto& s = GameObject::Create("starter").AddComponent<Starter>();
    s.value = &other;
    s.done = &done;
    FloatTo(1.0f, 0.5f).OnComplete([&] { done.push_back(Time::time()); });
    // 29 frames are about 0.483 s, one frame short of the duration.
    engine.StepFrames(29);
    EXPECT_TRUE(done.empty());
    EXPECT_LT(value, 1.0f);
    engine.StepFrames(1);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NEAR(done[0], 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // This gets to frame 32. The tween from frame 3 needs 30 frames and is due in frame 33, so
    // still nothing new may have completed.
    engine.StepFrames(2);
    EXPECT_EQ(done.size(), 1u);
    engine.StepFrames(1);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_NEAR(done[1], Time::time(), 1e-6f);
    EXPECT_NEAR(done[1] - 3.0f / 60.0f, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(TweenTest, DelayHoldsTheValueAndTheStartIsReadWhenItEnds) {
    value = 1.0f;
    bool done = false;
    FloatTo(3.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { done = true; });
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    value = 2.0f;  // moved by someone else during the delay: the tween runs from here
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    Seconds(0.5f);
    // Half way from 2 to 3. A start read when the tween was created would give 2.0, half way from
    // 1 to 3.
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    Seconds(0.25f);
    // 1.25 s have passed, while the delay and the duration together take 1.5 s.
    EXPECT_FALSE(done);
    Seconds(0.25f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, CompletionsRunInTheTweenPhaseInCreationOrder) {
    std::vector<std::string> log;
    struct Probe : Component {
        std::vector<std::string>* log = nullptr;
        void Update() override { log->push_back("Update"); }
        void LateUpdate() override { log->push_back("LateUpdate"); }
    };
    auto& probe = GameObject::Create("probe").AddComponent<Probe>();
    probe.log = &log;
    // Falls due in the same frame as both tweens, so the log shows delayed calls running before
    // the tween phase.
    probe.Invoke("Call", 0.5f, [&] { log.push_back("delayed call"); });
    float a = 0, b = 0;
    // The tween on b is created before the one on a, so the log order can come from creation and
    // not from the order of the variables.
    tween::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).OnComplete([&] {
        log.push_back("first");
    });
    tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f).OnComplete([&] {
        log.push_back("second");
    });
    engine.StepFrames(29);
    // Drops the entries of the first 29 frames, which leaves just the frame in which everything
    // falls due.
    log.clear();
    engine.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Update", "delayed call", "first", "second", "LateUpdate"}));
}

TEST_F(TweenTest, ATweenStartedByACompletionRunsFromTheNextFrame) {
    float doneAt = -1.0f;
    FloatTo(1.0f, 0.5f).OnComplete([&] {
        FloatTo(0.0f, 0.5f).SetEase(Ease::OutQuad).OnComplete([&] { doneAt = Time::time(); });
    });
    engine.StepSeconds(0.75f);
    // At 0.75 s the second tween is half way: OutQuad gives 0.75, so the value has come down from
    // 1 to 0.25.
    EXPECT_NEAR(value, 1.0f - Evaluate(Ease::OutQuad, 0.5f), 1e-3f);
    engine.StepSeconds(0.3f);
    // The second tween counts from the time of the frame that started it: 0.5 + 0.5. Counting from
    // its first own frame would end it 1/60 s later.
    EXPECT_NEAR(doneAt, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEndWithItsCompletion) {
    for (bool complete : {false, true}) {
        value = 0.0f;
        int calls = 0;
        Tween t = FloatTo(8.0f, 1.0f).OnComplete([&] { ++calls; });
        Seconds(0.5f);
        t.Kill(complete);
        // At once, not at the next frame.
        EXPECT_FLOAT_EQ(value, complete ? 8.0f : 4.0f);
        EXPECT_EQ(calls, complete ? 1 : 0);
        EXPECT_FALSE(t.IsActive());
        // A copied handle stands for the same tween, so this kill may neither move the value nor
        // raise calls again.
        Tween copy = t;
        copy.Kill(true);  // a dead tween ignores everything
        Seconds(1.0f);
        EXPECT_FLOAT_EQ(value, complete ? 8.0f : 4.0f);
        EXPECT_EQ(calls, complete ? 1 : 0);
    }
    // Killed with completion during its delay: reads its start and ends at the end.
    value = 5.0f;
    Tween late = FloatTo(6.0f, 1.0f).SetDelay(2.0f);
    late.Kill(true);
    EXPECT_FLOAT_EQ(value, 6.0f);
    EXPECT_EQ(ActiveTweens(), 0u);
}

TEST_F(TweenTest, KillInsideItsOwnOrAnotherCompletion) {
    int calls = 0;
    // Declared ahead of the completion that captures it by reference, and assigned further down,
    // before the first frame runs.
    Tween second;
    Tween first = FloatTo(1.0f, 0.5f);
    first.OnComplete([&] {
        ++calls;
        first.Kill(true);  // already complete: nothing more
        // Both tweens fall due in the same frame and the first was created earlier, so this kill
        // comes just before the second would have ended. Without an argument it runs no
        // completion.
        second.Kill();
    });
    float other = 0.0f;
    second = tween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f).OnComplete([&] {
        ++calls;
    });
    Seconds(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(other, 1.0f);  // killed in the frame it would have ended, before its turn
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
    int done = 0;
    FloatTo(1.0f, 1.0f).SetLoops(3).OnComplete([&] { ++done; });
    Seconds(1.5f);
    // 1.5 s is the middle of the second cycle; a restart begins again from the start value.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Seconds(1.25f);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    EXPECT_EQ(done, 0);
    Seconds(0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(value, 1.0f);

    // Two yoyo cycles go there and back, ending at the start.
    value = 0.0f;
    FloatTo(1.0f, 1.0f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InQuad).OnComplete([&] { ++done; });
    Seconds(0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    Seconds(0.75f);
    // 0.25 s into the way back, the progress is 0.75 and the curve is read there: 0.5625. The
    // backward cycle retraces the same curve; easing it anew would give 1 - 0.0625 = 0.9375.
    EXPECT_NEAR(value, Evaluate(Ease::InQuad, 0.75f), 1e-4f);
    Seconds(0.75f);
    // The counter carries over from the tween above, so 2 means one completion for both yoyo
    // cycles together.
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(value, 0.0f);

    // Endless: still in phase after many cycles, and never completes.
    value = 0.0f;
    Tween endless = FloatTo(2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
    Seconds(10.5f);
    // Ten cycles bring the tween back to its start, and the eleventh runs forward: half of 2 is 1.
    // A quarter second later 1.5 confirms the direction, as the way back would give 0.5.
    EXPECT_NEAR(value, 1.0f, 1e-3f);
    Seconds(0.25f);
    EXPECT_NEAR(value, 1.5f, 1e-3f);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_EQ(done, 2);
    endless.Kill();
    EXPECT_EQ(ActiveTweens(), 0u);
}

TEST_F(TweenTest, ZeroOrBadDurationsJumpToTheEndOnTheNextFrame) {
    // NaN compares false with everything, so a plain test for d <= 0 would let it through.
    for (float d : {0.0f, -1.0f, std::nanf("")}) {
        value = 0.0f;
        bool done = false;
        FloatTo(3.0f, d).OnComplete([&] { done = true; });
        EXPECT_FLOAT_EQ(value, 0.0f);
        engine.StepFrames(1);
        EXPECT_FLOAT_EQ(value, 3.0f);
        EXPECT_TRUE(done);
    }
    value = 0.0f;
    // Cycles of no length can't be counted off one by one within a frame, since there is no last
    // one.
    Tween endless = FloatTo(3.0f, 0.0f).SetLoops(-1);
    engine.StepFrames(3);  // holds the end without spinning
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenTest, PauseAndTimeScale) {
    Tween t = FloatTo(1.0f, 1.0f);
    float real = 0.0f;
    tween::To<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetIgnoreTimeScale();
    Seconds(0.25f);
    t.Pause();
    // A paused tween isn't playing but is still alive and can be resumed.
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Seconds(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    t.Play();
    Time::SetTimeScale(0.0f);
    Seconds(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-4f);  // stopped time
    EXPECT_NEAR(real, 0.75f, 1e-4f);   // runs on real time
    // The scale is set through a static function and not on this engine, so it is put back before
    // the test ends.
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, AnExceptionInOneCompletionDoesNotStopTheOthers) {
    // The fixture turns rethrowing on, which would let the exception leave the step. Here the
    // engine has to report it and carry on.
    engine.rethrowExceptions = false;
    std::vector<std::string> warnings;
    auto previous = Debug::SetSink([&](std::string_view line) { warnings.emplace_back(line); });
    bool second = false;
    FloatTo(1.0f, 0.25f).OnComplete([] { throw std::runtime_error("broken callback"); });
    float other = 0.0f;
    tween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.25f).OnComplete([&] {
        second = true;
    });
    Seconds(0.5f);
    // Put back before the ASSERT, which returns from the test when it fails and would leave behind
    // a sink that refers to the dead vector.
    Debug::SetSink(previous);
    EXPECT_TRUE(second);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("broken callback"), std::string::npos);
    EXPECT_EQ(ActiveTweens(), 0u);
}

}  // namespace
