/*
 * Owns the tween states, advances them once per tween phase and ends them by target. Launch wraps
 * a driver in a state, binds it and hands it to Add; OnTweens then advances it from the next frame
 * until it completes or its target dies. Ended states stay in the list until Compact, which runs
 * only at the two ends of OnTweens, so killing a tween inside a callback does not shift the
 * indices of the running loop.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>

namespace ko {

void TweenSystem::OnTweens(float dt) {
    Compact();
    long long frame = Time::frameCount();
    float unscaled = Time::unscaledDeltaTime();
    // Callbacks may add tweens; those wait for the next frame, so the count is fixed here.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, not a reference: a callback that adds a tween may make the vector
        // reallocate.
        std::shared_ptr<tween_detail::TweenState> state = tweens_[i];
        if (state->finished || state->paused || frame < state->firstFrame) continue;
        // Checked again after Compact, since a tween advanced earlier in this loop may have
        // destroyed the target.
        if (!state->TargetAlive()) {
            state->Finish(false);
            continue;
        }
        if (state->Advance(state->ignoreTimeScale ? unscaled : dt)) state->Finish(true);
    }
    Compact();
}

Tween TweenSystem::Add(std::unique_ptr<tween_detail::TweenState> state) {
    // A tween added in frame 100 first advances in frame 101, which leaves time to chain settings
    // onto the handle.
    state->firstFrame = Time::frameCount() + 1;
    std::shared_ptr<tween_detail::TweenState> shared(std::move(state));
    tweens_.push_back(shared);
    return Tween(shared);
}

int TweenSystem::Kill(const void* target, const GameObject* object, bool complete) {
    // Completion callbacks may start or kill tweens: pick the victims first.
    std::vector<std::shared_ptr<tween_detail::TweenState>> victims;
    for (const auto& s : tweens_) {
        if (!s->Alive()) continue;
        // Unbound tweens have a null target, so a null argument must not be compared with it.
        if ((target && s->target == target) || (object && s->targetObject == object)) victims.push_back(s);
    }
    int killed = 0;
    for (const auto& s : victims) {
        // The callback of an earlier victim may have ended this one already; it is then not
        // counted.
        if (!s->Alive()) continue;
        if (complete) s->JumpToEnd();
        s->Finish(complete);
        ++killed;
    }
    return killed;
}

size_t TweenSystem::activeCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return s->Alive(); }));
}

void TweenSystem::Compact() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->Alive(); }),
                  tweens_.end());
}

namespace tween {

int KillTweensOf(GameObject& object, bool complete) {
    // Matching by object also finds tweens bound to its transform or components, since their
    // bindings record the owner.
    return Engine::Current().GetSystem<TweenSystem>().Kill(nullptr, &object, complete);
}

int KillTweensOf(Transform& transform, bool complete) {
    return Engine::Current().GetSystem<TweenSystem>().Kill(&transform, nullptr, complete);
}

int KillTweensOf(Component& component, bool complete) {
    return Engine::Current().GetSystem<TweenSystem>().Kill(&component, nullptr, complete);
}

}  // namespace tween

namespace tween_detail {

Binding Binding::Of(GameObject& object) {
    return {&object, &object, object.life(), true};
}

Binding Binding::Of(Transform& transform) {
    GameObject& owner = transform.gameObject();
    // A transform's tween lives as long as the owning object.
    return {&transform, &owner, owner.life(), true};
}

Binding Binding::Of(Component& component) {
    return {&component, &component.gameObject(), component.life(), true};
}

void Bind(TweenState& state, const Binding& binding) {
    // Replaces the whole binding, so an earlier target no longer finds or ends the tween.
    state.target = binding.target;
    state.targetObject = binding.object;
    state.targetLife = binding.life;
    state.bound = binding.bound;
}

Tween Launch(const Binding& binding, float duration, std::unique_ptr<TweenDriver> driver) {
    auto state = std::make_unique<TweenState>();
    state->driver = std::move(driver);
    state->duration = duration > 0.0f ? duration : 0.0f;  // negative or NaN: no easing, just the end
    Bind(*state, binding);
    return Engine::Current().GetSystem<TweenSystem>().Add(std::move(state));
}

}  // namespace tween_detail

}  // namespace ko
