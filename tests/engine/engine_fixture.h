#pragma once
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

// A fresh engine per test; component exceptions fail the test.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { engine.rethrowExceptions = true; }
    ko::Engine engine;
};
