/*
 * Blends a value for a tween: Start stores what the getter returns, and Apply passes the blend of
 * that and the end value to the setter. Start must run before Apply, or the blend begins at a
 * default value; TweenState keeps this order.
 */
#pragma once
// Drives one value between a start read from a getter and an end value. Internal to
// platform/tween.
#include <utility>

#include "platform/engine/math.h"
#include "platform/tween/tween_state.h"

namespace ko::tween_detail {

inline float LerpValue(float a, float b, float t) {
    // Progress is not clamped: from 2 to 10, 0.25 gives 4 and 1.1 gives 10.8.
    return a + (b - a) * t;
}
inline Vector2 LerpValue(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 LerpValue(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Color LerpValue(Color a, Color b, float t) {
    return {LerpValue(a.r, b.r, t), LerpValue(a.g, b.g, t), LerpValue(a.b, b.b, t), LerpValue(a.a, b.a, t)};
}
// Orientations turn the shortest way round.
inline Quaternion LerpValue(Quaternion a, Quaternion b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}

template <typename T, typename Get, typename Set>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(Get get, Set set, T end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Start() override { start_ = get_(); }
    void Apply(float progress) override { set_(LerpValue(start_, end_, progress)); }

private:
    Get get_;
    Set set_;
    T start_{};
    T end_;
};

// Callers name T, while the getter and setter types are deduced, so lambdas are stored without a
// std::function around them.
template <typename T, typename Get, typename Set>
std::unique_ptr<TweenDriver> MakeValueDriver(Get get, Set set, T end) {
    return std::make_unique<ValueDriver<T, Get, Set>>(std::move(get), std::move(set), end);
}

}  // namespace ko::tween_detail
