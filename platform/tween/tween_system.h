#pragma once
// The engine system that owns and advances every tween, and the calls that end tweens by
// their target.
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_state.h"

namespace ko {

class TweenSystem : public EngineSystem {
public:
    void OnTweens(float dt) override;

    // Takes a new tween; it first advances in the next frame.
    Tween Add(std::unique_ptr<tween_detail::TweenState> state);
    // Kills the tweens whose target is `target` or that belong to `object`; returns how many.
    int Kill(const void* target, const GameObject* object, bool complete);
    // Tweens not yet ended.
    size_t activeCount() const;

private:
    void Compact();
    std::vector<std::shared_ptr<tween_detail::TweenState>> tweens_;
};

namespace tween {

// Ends every tween of the object and of its transform and components.
int KillTweensOf(GameObject& object, bool complete = false);
// Ends the tweens of this transform only.
int KillTweensOf(Transform& transform, bool complete = false);
// Ends the tweens of this component only (a widget's fade, fill ...).
int KillTweensOf(Component& component, bool complete = false);

}  // namespace tween

namespace tween_detail {

// Who a new tween belongs to.
struct Binding {
    const void* target = nullptr;
    const GameObject* object = nullptr;
    std::weak_ptr<void> life;
    bool bound = false;

    static Binding None() { return {}; }
    static Binding Of(GameObject& object);
    static Binding Of(Transform& transform);
    static Binding Of(Component& component);
};

void Bind(TweenState& state, const Binding& binding);

// Starts a tween of `duration` seconds driven by `driver` in the current engine.
Tween Launch(const Binding& binding, float duration, std::unique_ptr<TweenDriver> driver);

}  // namespace tween_detail

}  // namespace ko
