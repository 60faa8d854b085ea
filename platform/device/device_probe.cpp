/*
 * Estimates a capability level by searching the lower-cased OpenGL renderer name for known
 * fragments. The processor count corrects that level or, without a name, is the only evidence.
 * JudgeDeviceLevel asks the override first; otherwise it feeds the current renderer name and the
 * hardware thread count to DeviceLevelFor.
 */
#include "platform/device/device_probe.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <thread>

namespace ko {

namespace {

std::function<int()>& ProbeOverride() {
    static std::function<int()> probe;
    return probe;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The inner cast matters: tolower is undefined for negative values other than EOF, which a
    // signed char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A plain substring search, so the needles must be in lower case to match a name that went through
// Lower.
template <size_t N>
bool ContainsAny(const std::string& text, const std::array<std::string_view, N>& needles) {
    return std::any_of(needles.begin(), needles.end(),
                       [&](std::string_view n) { return text.find(n) != std::string::npos; });
}

constexpr std::array<std::string_view, 6> kSoftware = {
    "llvmpipe", "softpipe", "swrast", "lavapipe", "software rasterizer", "software renderer"};
constexpr std::array<std::string_view, 4> kVirtual = {"virgl", "svga3d", "vmware", "virtualbox"};
constexpr std::array<std::string_view, 11> kSmall = {"mali", "adreno",    "powervr", "v3d",
                                                     "vc4",  "tegra",     "vivante", "panfrost",
                                                     "lima", "freedreno", "etnaviv"};
constexpr std::array<std::string_view, 9> kDiscrete = {"geforce",    "quadro", "rtx ",    "gtx ", "radeon rx",
                                                       "radeon pro", "arc a",  "firepro", "titan"};
constexpr std::array<std::string_view, 7> kIntegrated = {
    "intel", "iris", "uhd graphics", "radeon graphics", "radeon vega", "amd", "apple"};

int LevelFromProcessors(unsigned processors) {
    if (processors == 0) return -1;
    if (processors == 1) return 0;
    if (processors <= 3) return 1;
    if (processors <= 7) return 2;
    return 3;
}

}  // namespace

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    return ContainsAny(Lower(glRenderer), kSoftware);
}

int DeviceLevelFor(std::string_view glRenderer, unsigned processorCount) {
    std::string name = Lower(glRenderer);
    if (name.empty()) return LevelFromProcessors(processorCount);
    // Returns before the processor correction below, so llvmpipe on 2 processors is still 1.
    if (ContainsAny(name, kSoftware) || ContainsAny(name, kVirtual)) return 1;
    int level = 2;
    // The order of these tests decides names that match several lists: "AMD Radeon RX 6800"
    // contains both "radeon rx" and "amd", and gets 4 because the discrete list is tried before
    // the integrated one.
    if (ContainsAny(name, kSmall)) {
        level = 2;
    } else if (ContainsAny(name, kDiscrete)) {
        level = 4;
    } else if (ContainsAny(name, kIntegrated)) {
        level = 3;
    }
    // A count of 0 is unknown and lowers nothing. A GeForce with 2 processors drops from 4 to 3.
    if (processorCount != 0 && processorCount <= 2) level = std::max(0, level - 1);
    return level;
}

std::string CurrentGlRenderer() {
    // glGetString needs a current context, so both checks come before the lookup.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GL_GetCurrentContext() == nullptr) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Fetched through SDL at run time, so this code needs no OpenGL header or direct link to the
    // library.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return {};
    const unsigned char* name = getString(kGlRenderer);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

int JudgeDeviceLevel() {
    if (const auto& probe = ProbeOverride()) return probe();
    return DeviceLevelFor(CurrentGlRenderer(), std::thread::hardware_concurrency());
}

void SetDeviceProbeOverride(std::function<int()> probe) {
    ProbeOverride() = std::move(probe);
}

}  // namespace ko
