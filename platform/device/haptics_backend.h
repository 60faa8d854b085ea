#pragma once
// Haptic feedback. A connected game controller (or other device) that can rumble plays the
// pulses; without one a pulse is only recorded, so tests can see it and the window can show
// a brief mark for it (platform/device/haptic_mark.h). Every pulse is recorded either way.
// Headless runs never open a device. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

namespace ko {

// The haptic pulses a device can be asked for. The numbers are the platform's own.
enum class HapticTypes : int8_t {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

struct HapticPulse {
    HapticTypes type = HapticTypes::None;  // None for the plain vibration
    bool plainVibration = false;           // the device's plain buzz rather than a typed pulse
    bool onDevice = false;                 // a connected device played it
    float strength = 0;                    // 0..1
    float seconds = 0;                     // how long it lasts
    double time = 0;                       // the engine's unscaled time when it began
    unsigned long long serial = 0;         // 1 for the first pulse of the process, then counting
};

class Haptics {
public:
    Haptics() = delete;

    // Whether typed haptic pulses can be played: a connected device that rumbles.
    static bool IsSupported();
    // One pulse of `type`; None plays nothing.
    static void Play(HapticTypes type);
    // The device's plain vibration, once.
    static void Vibrate();

    // The most recent pulses, oldest first (at most kRecentPulses).
    static std::vector<HapticPulse> RecentPulses();
    static std::optional<HapticPulse> LastPulse();
    static unsigned long long PulseCount();
    static void ClearRecentPulses();
    static constexpr size_t kRecentPulses = 32;

    // Makes IsSupported answer `supported` (tests, and a settings switch) until cleared with
    // nullopt; pulses are then recorded only, never sent to a device.
    static void SetSupportedOverride(std::optional<bool> supported);

    // How strong and long a pulse of `type` is.
    static HapticPulse Shape(HapticTypes type);
};

}  // namespace ko
