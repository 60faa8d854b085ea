#pragma once
// Scene-wide look: the ambient light, the sky gradient and the fog. Content sets these when
// it builds a scene; they belong to the current engine's renderer.
#include "platform/engine/math.h"

namespace ko {

struct RenderSettings {
    // Hemisphere ambient: surfaces facing up get `ambientSky`, facing down `ambientGround`.
    Color ambientSky{0.52f, 0.56f, 0.64f};
    Color ambientGround{0.36f, 0.33f, 0.32f};
    // Cameras that clear to the sky draw this gradient: zenith, horizon, below the horizon.
    Color skyTop{0.33f, 0.60f, 0.95f};
    Color skyHorizon{0.82f, 0.91f, 1.0f};
    Color skyGround{0.70f, 0.76f, 0.84f};
    // Linear fog by distance in front of the camera, towards `fogColor`.
    bool fog = true;
    Color fogColor{0.82f, 0.91f, 1.0f};
    float fogStart = 40.0f;
    float fogEnd = 140.0f;
    float fogMaxDensity = 0.85f;  // never fully swallowed: far shapes stay readable

    static RenderSettings& Current();
};

}  // namespace ko
