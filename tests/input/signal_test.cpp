/*
 * Drives Signal with one listener that changes the listener list while Emit is still running, then
 * checks repeated disconnects, copying and clearing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/signal.h"

using namespace ko;

namespace {

TEST(SignalTest, CallsInOrderAndHonoursDisconnectsMadeDuringAnEmit) {
    Signal<int> s;
    std::vector<std::string> log;
    SignalToken second = 0;
    SignalToken first = s.Connect([&](int v) {
        log.push_back("first " + std::to_string(v));
        s.Disconnect(second);  // the next one in line is skipped at once
        // Connected during the emit of 1, it first runs on the next one: the log gets "late 2" and
        // no "late 1".
        s.Connect([&](int w) { log.push_back("late " + std::to_string(w)); });
    });
    second = s.Connect([&](int v) { log.push_back("second " + std::to_string(v)); });
    s.Emit(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1"}));

    s.Disconnect(first);
    s.Disconnect(first);  // twice is harmless
    log.clear();
    s.Emit(2);
    EXPECT_EQ(log, (std::vector<std::string>{"late 2"}));

    Signal<int> copy = s;  // a copy starts without listeners
    EXPECT_TRUE(copy.empty());
    s.DisconnectAll();
    log.clear();
    s.Emit(3);
    EXPECT_TRUE(log.empty());
}

}  // namespace
