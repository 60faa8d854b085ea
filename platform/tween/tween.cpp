/*
 * Implements the tween handle, which holds a weak reference to a state owned by the tween system.
 * Each setter and control call goes through Live, so a handle that is empty or whose tween has
 * ended is harmless to use.
 */
#include "platform/tween/tween.h"

#include "platform/engine/object.h"
#include "platform/tween/tween_system.h"

namespace ko {

std::shared_ptr<tween_detail::TweenState> Tween::Live() const {
    std::shared_ptr<tween_detail::TweenState> s = state_.lock();
    // An ended state can stay in the system's list until it is compacted, so a successful lock
    // alone does not prove that the tween is active.
    return s && s->Alive() ? s : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = Live()) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative and NaN delays become 0. Once the start value has been read the delay is fixed.
    if (auto s = Live(); s && !s->started) s->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = Live()) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = Live()) {
        // -5 becomes -1 (endless) and 0 becomes 1.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto s = Live()) s->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetTarget(GameObject& object) {
    if (auto s = Live()) tween_detail::Bind(*s, tween_detail::Binding::Of(object));
    return *this;
}

Tween& Tween::SetTarget(Component& component) {
    if (auto s = Live()) tween_detail::Bind(*s, tween_detail::Binding::Of(component));
    return *this;
}

void Tween::Pause() {
    if (auto s = Live()) s->paused = true;
}

void Tween::Play() {
    if (auto s = Live()) s->paused = false;
}

void Tween::Kill(bool complete) {
    auto s = Live();
    if (!s) return;
    // The end value is set first, so the completion callback already sees it.
    if (complete) s->JumpToEnd();
    s->Finish(complete);
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    auto s = Live();
    return s && !s->paused;
}

}  // namespace ko
