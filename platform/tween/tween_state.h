#pragma once
// The state behind a Tween handle, owned by the TweenSystem. Internal to platform/tween.
#include <functional>
#include <memory>

#include "platform/tween/tween.h"

namespace ko::tween_detail {

// What a tween drives: Start reads the start value, Apply sets the value for an eased
// progress (0 = start value, 1 = end value).
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Start() = 0;
    virtual void Apply(float progress) = 0;
};

struct TweenState {
    std::unique_ptr<TweenDriver> driver;
    std::function<void()> onComplete;

    // Whom the tween belongs to: KillTweensOf matches `target` (the transform or widget) or
    // `targetObject`; the tween dies silently once `targetLife` expires.
    const void* target = nullptr;
    const GameObject* targetObject = nullptr;
    std::weak_ptr<void> targetLife;
    bool bound = false;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    bool paused = false;

    long long firstFrame = 0;  // the frame of its first advance
    double elapsed = 0;        // since creation, the delay included
    bool started = false;      // the delay is over and the start value was read
    bool finished = false;

    bool TargetAlive() const { return !bound || !targetLife.expired(); }
    bool Alive() const { return !finished && TargetAlive(); }

    // Moves the tween on by `dt` seconds; true when it has just reached its end (the caller
    // then runs Finish(true)).
    bool Advance(double dt);
    // Sets the value to where the last cycle ends.
    void JumpToEnd();
    // Ends the tween, running the completion callback if asked.
    void Finish(bool runCompletion);
};

}  // namespace ko::tween_detail
