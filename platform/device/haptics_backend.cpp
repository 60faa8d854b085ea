/*
 * Turns haptic requests into pulses, plays them on a rumbling device when one may be used, and
 * records them in a bounded list. Play and Vibrate both end in Emit, which fills in the time,
 * serial number and device flag that Shape leaves at their defaults. The state is shared by the
 * static methods, and HapticMark reads the newest pulse from it through LastPulse. Nothing here is
 * locked.
 */
#include "platform/device/haptics_backend.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

#include "platform/device/haptic_mark.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace ko {

namespace {

constexpr float kPlainVibrationSeconds = 0.4f;

// The device the pulses go to, opened on demand and dropped when it is unplugged.
// Never closed at exit: SDL_Quit releases the device, and may already have.
class RumbleDevice {
public:
    // Keeps a controller only while SDL reports it attached. With no usable device held, it closes
    // what is left and searches again, so a pad connected later can be found by a later pulse or
    // IsSupported call.
    bool Available() {
        if (controller_ && SDL_GameControllerGetAttached(controller_)) return true;
        if (haptic_) return true;
        Close();
        Open();
        return controller_ != nullptr || haptic_ != nullptr;
    }

    void Rumble(float strength, float seconds) {
        if (!Available()) return;
        // SDL takes whole milliseconds: 0.02 seconds becomes about 20, and anything under one
        // millisecond is raised to 1.
        auto ms = static_cast<Uint32>(std::max(1.0f, seconds * 1000.0f));
        if (controller_) {
            // Scales 0..1 to SDL's 16-bit motor range: a strength of 0.25 gives 16383. The clamp
            // comes first because an out-of-range value would not fit the cast. Both motors get
            // the same level.
            auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
            SDL_GameControllerRumble(controller_, level, level, ms);
        } else if (haptic_) {
            SDL_HapticRumblePlay(haptic_, std::clamp(strength, 0.0f, 1.0f), ms);
        }
    }

private:
    // Looks for a game controller first and a general haptic device second, keeping the first that
    // can rumble. It returns at once on a find, so at most one of the two pointers is set.
    void Open() {
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* c = SDL_GameControllerOpen(i);
            if (c && SDL_GameControllerHasRumble(c)) {
                controller_ = c;
                return;
            }
            // A controller without rumble is closed again, so the search leaves no unused handle
            // open.
            if (c) SDL_GameControllerClose(c);
        }
        if (SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
        for (int i = 0; i < SDL_NumHaptics(); ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            // SDL needs a successful rumble init before SDL_HapticRumblePlay can be used, so it is
            // part of the test for keeping the device.
            if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
                haptic_ = h;
                return;
            }
            if (h) SDL_HapticClose(h);
        }
    }

    void Close() {
        if (controller_) SDL_GameControllerClose(controller_);
        if (haptic_) SDL_HapticClose(haptic_);
        controller_ = nullptr;
        haptic_ = nullptr;
    }

    SDL_GameController* controller_ = nullptr;
    SDL_Haptic* haptic_ = nullptr;
};

struct HapticsState {
    std::optional<bool> supportedOverride;
    std::deque<HapticPulse> recent;
    unsigned long long count = 0;
    RumbleDevice device;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

bool WindowOpen() {
    // Must come first, because haptics can be requested without an engine, and Current is then not
    // to be asked.
    if (!Engine::Exists()) return false;
    const RenderSystem* render = Engine::Current().FindSystem<RenderSystem>();
    return render != nullptr && render->hasWindow();
}

// Devices are for a windowed run; a headless run (and every test) only records.
bool DeviceAllowed() {
    // An override of either value keeps pulses off the device, so even `true` changes only what
    // IsSupported answers.
    return !State().supportedOverride && WindowOpen();
}

void Emit(HapticPulse pulse) {
    HapticsState& s = State();
    // The permission test comes first because Available may start SDL subsystems and open
    // hardware, which a headless run must not do.
    if (DeviceAllowed() && s.device.Available()) {
        s.device.Rumble(pulse.strength, pulse.seconds);
        pulse.onDevice = true;
    }
    pulse.time = Engine::Exists() ? Engine::Current().time.unscaledTime : 0.0;
    // Counted before it is stored, so the newest serial equals PulseCount.
    pulse.serial = ++s.count;
    s.recent.push_back(pulse);
    while (s.recent.size() > Haptics::kRecentPulses) s.recent.pop_front();
    // A pulse no device played is shown in the window instead.
    if (!pulse.onDevice && WindowOpen()) HapticMark::Ensure();
}

}  // namespace

bool Haptics::IsSupported() {
    HapticsState& s = State();
    if (s.supportedOverride) return *s.supportedOverride;
    // This can open a device as a side effect, since Available searches when none is held.
    return DeviceAllowed() && s.device.Available();
}

// Fills in only the type, strength and length; None keeps zero for both numbers. Nothing is played
// or recorded here.
HapticPulse Haptics::Shape(HapticTypes type) {
    HapticPulse p;
    p.type = type;
    switch (type) {
        case HapticTypes::Selection:
            p.strength = 0.25f, p.seconds = 0.02f;
            break;
        case HapticTypes::Success:
            p.strength = 0.6f, p.seconds = 0.12f;
            break;
        case HapticTypes::Warning:
            p.strength = 0.7f, p.seconds = 0.15f;
            break;
        case HapticTypes::Failure:
            p.strength = 0.9f, p.seconds = 0.2f;
            break;
        case HapticTypes::LightImpact:
            p.strength = 0.35f, p.seconds = 0.04f;
            break;
        case HapticTypes::MediumImpact:
            p.strength = 0.6f, p.seconds = 0.06f;
            break;
        case HapticTypes::HeavyImpact:
            p.strength = 1.0f, p.seconds = 0.08f;
            break;
        case HapticTypes::RigidImpact:
            p.strength = 0.8f, p.seconds = 0.03f;
            break;
        case HapticTypes::SoftImpact:
            p.strength = 0.45f, p.seconds = 0.06f;
            break;
        case HapticTypes::None:
            break;
    }
    return p;
}

void Haptics::Play(HapticTypes type) {
    if (type == HapticTypes::None) return;
    Emit(Shape(type));
}

void Haptics::Vibrate() {
    HapticPulse p;
    // The type stays None, so this flag is what tells the pulse from an empty one. It goes
    // straight to Emit, because Play would drop a None.
    p.plainVibration = true;
    p.strength = 1.0f;
    p.seconds = kPlainVibrationSeconds;
    Emit(p);
}

std::vector<HapticPulse> Haptics::RecentPulses() {
    const auto& recent = State().recent;
    return {recent.begin(), recent.end()};
}

std::optional<HapticPulse> Haptics::LastPulse() {
    const auto& recent = State().recent;
    if (recent.empty()) return std::nullopt;
    return recent.back();
}

unsigned long long Haptics::PulseCount() {
    return State().count;
}

// Empties the list but not the counter, so serials go on: after 5 pulses and a clear, the next one
// is 6.
void Haptics::ClearRecentPulses() {
    State().recent.clear();
}

void Haptics::SetSupportedOverride(std::optional<bool> supported) {
    State().supportedOverride = supported;
}

}  // namespace ko
