#include "platform/render/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace ko {

ScreenArea PortraitArea(int windowWidth, int windowHeight) {
    int w = std::max(0, windowWidth), h = std::max(0, windowHeight);
    // Wider than portrait: keep the height, narrow the width (rounded, at least one pixel).
    if (static_cast<int64_t>(w) * kPortraitHeight > static_cast<int64_t>(h) * kPortraitWidth) {
        int narrow =
            std::max(1, static_cast<int>((static_cast<int64_t>(h) * kPortraitWidth * 2 + kPortraitHeight) /
                                         (2 * kPortraitHeight)));
        return {(w - narrow) / 2, 0, narrow, h};
    }
    return {0, 0, w, h};
}

}  // namespace ko
