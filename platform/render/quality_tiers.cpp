#include "platform/render/quality_tiers.h"

#include <algorithm>
#include <array>

namespace ko {

const QualityTier& QualityTierFor(int level) {
    // No tier draws below full size: on a software rasteriser the upscale costs more than the
    // smaller scene saves (about 4 ms a frame at 540x960), and the lowest tier has to hold
    // 60 fps there. The top tier supersamples instead.
    static const std::array<QualityTier, 6> tiers{{
        {1.0f, 0, false, 0, 0.0f, false},
        {1.0f, 2, false, 0, 0.0f},
        {1.0f, 4, true, 1024, 35.0f},
        {1.0f, 4, true, 2048, 50.0f},
        {1.0f, 8, true, 2048, 60.0f},
        {1.5f, 0, true, 4096, 80.0f},
    }};
    return tiers[static_cast<size_t>(std::clamp(level, 0, 5))];
}

}  // namespace ko
