#pragma once
// How far a runner has come towards the finish line, the one rule the local runner and the
// simulated ones share.
#include <algorithm>
#include <optional>

namespace red_light {

// The most a runner still short of the line has covered. The rank rows round to whole
// percent, so a share above this would read "100%" for a runner the time-out still shoots.
inline constexpr float kShortOfTheLine = 0.99f;

// The share of the track covered by a runner `gap` short of the line, on a track `length`
// long (0 at the start, never below, at most kShortOfTheLine until the line is crossed);
// nothing once the line is crossed (`gap` below 0). A track drawn without length shows no
// progress until the line is crossed.
inline std::optional<float> ProgressToFinish(float gap, float length) {
    if (gap < 0) return std::nullopt;
    if (length <= 0) return 0.0f;
    return std::clamp((length - gap) / length, 0.0f, kShortOfTheLine);
}

}  // namespace red_light
