#pragma once
// How far a runner has come towards the finish line, the one rule the local runner and the
// simulated ones share.
#include <algorithm>
#include <optional>

namespace red_light {

// The share of the track covered by a runner `gap` short of the line, on a track `length`
// long (0 at the start, never below); nothing once the line is crossed (`gap` below 0). A
// track drawn without length shows no progress until the line is crossed.
inline std::optional<float> ProgressToFinish(float gap, float length) {
    if (gap < 0) return std::nullopt;
    return length > 0 ? std::max(0.0f, (length - gap) / length) : 0.0f;
}

}  // namespace red_light
