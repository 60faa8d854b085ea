/*
 * Clamps progress to [0, 1], then bends it: 0.5 gives 0.25 with InQuad and 0.75 with OutQuad.
 */
#include "platform/tween/ease.h"

#include "platform/engine/math.h"

namespace ko {

float Evaluate(Ease ease, float t) {
    t = mathf::Clamp01(t);
    switch (ease) {
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::Linear:
            break;
    }
    return t;
}

}  // namespace ko
