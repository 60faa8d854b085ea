#pragma once
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tween_to.h"

// A fresh engine per test, stepped in quarter seconds unless a test needs frames.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() { engine.rethrowExceptions = true; }

    // A float tween on `value`, from wherever it is when the tween starts to `end`.
    ko::Tween FloatTo(float end, float duration) {
        return ko::tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    void Seconds(float s) {
        for (; s > 1e-6f; s -= 0.25f) engine.Step(std::min(s, 0.25f));
    }
    size_t ActiveTweens() { return engine.GetSystem<ko::TweenSystem>().activeCount(); }

    ko::Engine engine;
    float value = 0.0f;
};
