#pragma once
// How capable this device is, as an integer level from -1 (unknown) to 4 (most capable).
// On the desktop the answer comes from the OpenGL renderer's name and the processor count:
//
//   software rasteriser (llvmpipe, softpipe, swrast, ...)          1
//   virtual machine GPU (virgl, svga3d)                            1
//   phone and small-board GPUs (Mali, Adreno, PowerVR, V3D, ...)   2
//   integrated desktop GPUs (Intel, AMD "Radeon Graphics", ...)    3
//   discrete desktop GPUs (GeForce, Radeon RX, ...)                4
//   a hardware renderer not in the lists                           2
//   hardware levels with 2 processors or fewer                     one lower (at least 0)
//
// With no OpenGL context (headless, or before the window exists) the processor count alone
// decides: unknown -1, 1 -> 0, 2-3 -> 1, 4-7 -> 2, 8 or more -> 3.
#include <functional>
#include <string>
#include <string_view>

namespace ko {

// The level of this device now. Throws if an override installed for tests throws.
int JudgeDeviceLevel();

// The level for a renderer name (empty: no OpenGL) and a processor count (0: unknown).
int DeviceLevelFor(std::string_view glRenderer, unsigned processorCount);

bool IsSoftwareRasterizer(std::string_view glRenderer);

// The current OpenGL context's renderer name; empty when no context is current.
std::string CurrentGlRenderer();

// Replaces JudgeDeviceLevel's answer (tests); an empty function restores the real probe.
void SetDeviceProbeOverride(std::function<int()> probe);

}  // namespace ko
