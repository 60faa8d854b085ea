#pragma once
// A tween eases a value from where it is when the tween starts to an end value over a
// duration. `Tween` is a small value-typed handle: copies refer to the same tween, and every
// call on a handle whose tween has ended (completed, killed, or its target destroyed) does
// nothing. The settings return the handle so they chain:
//
//   tween::Move(transform(), goal, 0.5f).SetEase(Ease::InQuad).OnComplete([this] { Arrive(); });
//
// Tweens advance in the tween phase of the frame (after routines and delayed calls, before
// LateUpdate); completion callbacks run there. A tween made during a frame first advances in
// the next one, so a tween of d seconds started at time T completes on the first frame at
// which at least d seconds have passed since T, like a timed routine's wait.
#include <functional>
#include <memory>

#include "platform/tween/ease.h"

namespace ko {

class GameObject;
class Component;

enum class LoopType : std::uint8_t {
    Restart = 0,  // every cycle runs from the start value to the end value
    Yoyo = 1,     // cycles alternate forward and backward
};

namespace tween_detail {
struct TweenState;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<tween_detail::TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    // Seconds before the tween starts; the start value is read when the delay is over.
    Tween& SetDelay(float seconds);
    // Runs once when the tween completes (never when it is killed without completing, and
    // never for endless loops, which do not complete).
    Tween& OnComplete(std::function<void()> callback);
    // `loops` cycles in all (1 = play once); -1 loops without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Advance with the real frame time, ignoring the time scale (pause menus).
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Binds the tween to an object or component: it dies silently with it and is found by
    // KillTweensOf. The transform and widget tweens are bound to their target already.
    Tween& SetTarget(GameObject& object);
    Tween& SetTarget(Component& component);

    void Pause();
    void Play();
    // Ends the tween. With `complete` the value jumps to its end and the completion
    // callback runs now (unless the target is gone).
    void Kill(bool complete = false);

    // Not yet completed, killed or orphaned.
    bool IsActive() const;
    // Active and not paused (a delay counts as playing).
    bool IsPlaying() const;

private:
    std::shared_ptr<tween_detail::TweenState> Live() const;
    std::weak_ptr<tween_detail::TweenState> state_;
};

}  // namespace ko
