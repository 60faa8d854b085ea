#pragma once
// Easing curves: map a tween's linear progress in [0, 1] to the progress of its value.
#include <cstdint>

namespace ko {

enum class Ease : std::uint8_t {
    Linear = 0,
    InQuad = 1,   // slow start, fast end
    OutQuad = 2,  // fast start, slow end
};

// The eased progress for `t` (clamped to [0, 1]); every curve maps 0 to 0 and 1 to 1.
float Evaluate(Ease ease, float t);

}  // namespace ko
