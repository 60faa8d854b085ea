/*
 * Posts calls to the main-thread queue and steps an engine to see when they run. A frame drains
 * what was queued before it, in posting order; later posts and calls behind a throwing one wait
 * for the next frame.
 */
#include "platform/device/dispatch_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace {

// Records which call ran and on which thread, so order and thread are checked together.
struct Handled {
    int value;
    std::thread::id thread;
};

// Calls posted from other threads run on the main thread, at the next frame, in the order
// they were posted.
TEST(MainThreadDispatch, CallsFromWorkersRunOnTheMainThreadInArrivalOrder) {
    ko::Engine engine;
    engine.rethrowExceptions = true;
    auto queue = ko::MainThreadDispatch::Queue();
    std::vector<Handled> handled;  // touched on the main thread only
    std::thread worker([queue, &handled] {
        for (int i = 0; i < 200; ++i)
            queue->Post([&handled, i] { handled.push_back({i, std::this_thread::get_id()}); });
    });
    // Joining first means all 200 calls are queued before the frame, so one frame has to run them
    // all.
    worker.join();
    EXPECT_TRUE(handled.empty()) << "nothing runs before the frame";

    engine.StepFrames(1);
    ASSERT_EQ(handled.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(handled[static_cast<size_t>(i)].value, i);
        EXPECT_EQ(handled[static_cast<size_t>(i)].thread, std::this_thread::get_id());
    }
}

TEST(MainThreadDispatch, CallsPostedWhileDrainingWaitForTheNextFrame) {
    ko::Engine engine;
    auto queue = ko::MainThreadDispatch::Queue();
    std::vector<std::string> log;
    queue->Post([&] {
        log.push_back("first");
        queue->Post([&] { log.push_back("posted by first"); });
    });
    queue->Post([&] { log.push_back("second"); });

    // The nested call is posted before "second" runs, yet it must not join the current drain.
    engine.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    engine.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "posted by first"}));
}

TEST(MainThreadDispatch, ACallThatThrowsKeepsTheLaterOnesQueued) {
    ko::Engine engine;
    engine.rethrowExceptions = true;
    auto queue = ko::MainThreadDispatch::Queue();
    std::vector<int> ran;
    queue->Post([&] { ran.push_back(1); });
    queue->Post([] { throw std::runtime_error("broken handler"); });
    queue->Post([&] { ran.push_back(3); });

    EXPECT_THROW(engine.StepFrames(1), std::runtime_error);
    EXPECT_EQ(ran, std::vector<int>{1});
    // The throwing call is already gone from the queue, so this frame resumes with the third call
    // instead of throwing again.
    engine.StepFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

}  // namespace
