#pragma once
// What each quality level (QualitySettings 0..5) costs the renderer. The game uses levels
// 0..2 for its Simple / Good / Fantastic tiers; 3..5 are for strong desktops.
namespace ko {

struct QualityTier {
    float resolutionScale = 1.0f;  // of the window size, for the 3D scene (the UI stays sharp)
    int msaaSamples = 0;           // 0: none; capped by the driver; only at full resolution
    bool shadows = false;
    int shadowMapSize = 0;
    float shadowDistance = 0.0f;  // shadows fade out past this distance from the camera
    // Tiled textures sampled through mipmaps. A software rasteriser holds the frame on every
    // large draw of a mipmapped texture, so the lowest tier samples the full-size picture.
    bool mipmaps = true;
};

// Levels outside 0..5 are clamped.
const QualityTier& QualityTierFor(int level);

}  // namespace ko
