#include "platform/tween/tween_state.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace ko::tween_detail {

namespace {
// Frame times summed in float fall a hair short of round durations; a tween that is this
// close to its end counts as there.
constexpr double kSlack = 1e-5;
}  // namespace

void TweenState::JumpToEnd() {
    if (!started) {
        started = true;
        driver->Start();
    }
    // A yoyo with an even number of cycles ends where it began.
    bool backAtStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    driver->Apply(backAtStart ? 0.0f : 1.0f);
}

bool TweenState::Advance(double dt) {
    elapsed += dt;
    if (elapsed + kSlack < delay) return false;
    if (!started) {
        started = true;
        driver->Start();
    }
    double run = elapsed - delay;
    if (duration <= 0.0f) {
        // Nothing to ease; an endless loop of nothing holds the end value.
        JumpToEnd();
        return loops > 0;
    }
    double cycles = (run + kSlack) / duration;
    if (loops > 0 && cycles >= loops) {
        JumpToEnd();
        return true;
    }
    double cycle = std::floor(cycles);
    float local = mathf::Clamp01(static_cast<float>(run / duration - cycle));
    if (loopType == LoopType::Yoyo && std::fmod(cycle, 2.0) >= 1.0) local = 1.0f - local;
    driver->Apply(Evaluate(ease, local));
    return false;
}

void TweenState::Finish(bool runCompletion) {
    if (finished) return;
    finished = true;
    std::function<void()> callback = std::move(onComplete);
    onComplete = nullptr;
    if (!runCompletion || !callback) return;
    if (Engine::Exists()) {
        Engine::Current().Guard("tween completion", nullptr, callback);
    } else {
        callback();
    }
}

}  // namespace ko::tween_detail
