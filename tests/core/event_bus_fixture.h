/*
 * Empties the bus around each test and supplies a Listener whose methods append text to the test's
 * log, so call order and arguments can be compared as one vector of strings. The bus tables are
 * static and outlive a single test, which is why they are cleared both before and after it.
 */
#pragma once
// A clean bus per test and listeners that write what they were called with into one log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_center.h"

namespace core_test {

using Pellion::Game::Common::Callback;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Permanent ids are cleared too, or a mark set by one test would change what Cleanup keeps in
    // the next.
    static void Reset() {
        EventCenter::mEventTable().clear();
        EventCenter::mPermanentMessages().clear();
    }
    std::vector<std::string> log;
};

struct Listener {
    // Not owned: the log must outlive the listener.
    std::vector<std::string>* log;
    std::string name;

    void OnEvent() { log->push_back(name); }
    void OnOther() { log->push_back(name + ".other"); }
    void OnBool(bool v) { log->push_back(name + ":" + (v ? "true" : "false")); }
    void OnInt(int v) { log->push_back(name + ":" + std::to_string(v)); }
    // std::to_string prints a float with six decimals, so 2.5f is logged as 2.500000.
    void OnFloat(float v) { log->push_back(name + ":" + std::to_string(v)); }
    void OnText(const std::string& v) { log->push_back(name + ":" + v); }
    void OnTextByValue(std::string v) { log->push_back(name + ":" + v); }
    void OnBoolText(bool b, const std::string& s) { log->push_back(name + ":" + (b ? "1" : "0") + s); }
    void OnSix(int a, float b, bool c, const std::string& d, double e, long f) {
        log->push_back(name + ":" + std::to_string(a) + "," + std::to_string(b) + "," + (c ? "1" : "0") +
                       "," + d + "," + std::to_string(e) + "," + std::to_string(f));
    }
};

}  // namespace core_test
