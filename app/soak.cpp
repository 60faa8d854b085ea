#include "app/soak.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "core/listener_leak_check.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"

namespace {

constexpr const char* kIdleScene = "SoakIdle";
constexpr int kWarmUpMatches = 3;            // caches, atlases and pools fill during these
constexpr double kAllowedGrowthMiB = 24;     // beyond the warm-up, memory must stay within this
constexpr double kAllowedPeakGrowthMiB = 8;  // the peak after kPeakCheckMatches, to the end

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Asked in a nested #if because a compiler without __has_feature could not parse the call inside
// the outer condition.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The address sanitizer holds freed blocks back for a while (its quarantine, 256 MiB by
// default), so the resident size grows in a build with it unless that is switched off.
bool AddressSanitizerHoldsFreedMemory() {
    if (!kAddressSanitizer) return false;
    const char* options = std::getenv("ASAN_OPTIONS");
    // An unset variable means the default quarantine is in force, so the answer is true.
    return !options || std::string_view(options).find("quarantine_size_mb=0") == std::string_view::npos;
}

// A kB figure of /proc/self/status, in MiB.
double StatusMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        // Keys are read as whole words, so the field must include its colon, as in "VmRSS:". A
        // figure of 51200 kB gives 50 MiB; a missing field or file gives 0.
        if (key == field) {
            double kb = 0;
            in >> kb;
            return kb / 1024.0;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

// Presses, drags and joystick keys at random, a few times a second.
class RandomInput : public ko::EngineSystem {
public:
    bool on = false;
    void OnInput() override {
        if (!on) return;
        auto& input = ko::Engine::Current().GetSystem<ko::InputSystem>();
        float w = static_cast<float>(input.screenWidth()), h = static_cast<float>(input.screenHeight());
        // A gesture in progress runs to its end before another is picked. With framesLeft_ at 2,
        // the finger goes down in this frame, moves in the next two and lifts in the second of
        // them.
        if (framesLeft_ > 0) {
            --framesLeft_;
            if (fingerDown_) {
                pos_ = pos_ + drift_;
                input.InjectFingerMove(kFinger, pos_);
            }
            if (framesLeft_ == 0) Release(input);
            return;
        }
        // Below 55 nothing happens until the next frame's pick; 55 to 69 presses in place, 70 to
        // 79 drags by a fixed step per frame, and 80 upwards holds a key.
        int pick = rng_.Next(0, 100);
        if (pick < 55) return;  // idle
        if (pick < 80) {        // a tap or a swipe
            pos_ = {rng_.Range(0.05f, 0.95f) * w, rng_.Range(0.05f, 0.75f) * h};
            drift_ =
                pick < 70 ? ko::Vector2{} : ko::Vector2{rng_.Range(-20.0f, 20.0f), rng_.Range(-20.0f, 20.0f)};
            input.InjectFingerDown(kFinger, pos_);
            fingerDown_ = true;
        } else {  // the joystick by its keys
            // Picks by number, so the joystick keys must stay contiguous in the enum, with Left
            // first and Down last.
            key_ = static_cast<ko::Key>(
                rng_.Next(static_cast<int>(ko::Key::Left), static_cast<int>(ko::Key::Down) + 1));
            input.InjectKey(key_, true);
        }
        framesLeft_ = rng_.Next(2, 40);
    }

private:
    static constexpr int kFinger = 0;
    void Release(ko::InputSystem& input) {
        if (fingerDown_) input.InjectFingerUp(kFinger, pos_);
        if (key_ != ko::Key::None) input.InjectKey(key_, false);
        fingerDown_ = false;
        key_ = ko::Key::None;
    }
    ko::SeededRandom rng_;
    int framesLeft_ = 0;
    bool fingerDown_ = false;
    ko::Key key_ = ko::Key::None;
    ko::Vector2 pos_, drift_;
};

}  // namespace

void EnableRandomInput(bool on) {
    ko::Engine::Current().GetSystem<RandomInput>().on = on;
}

SoakReport RunSoak(int matches, const std::vector<std::string>& scenes,
                   const std::function<void()>& playMatch, std::ostream& out) {
    SoakReport report;
    ko::Engine& engine = ko::Engine::Current();
    ko::SceneManager::Register(kIdleScene, [] {});
    engine.recordDestroyedComponents = true;
    double baseline = 0, last = 0;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    Clock::time_point halfway = started;
    auto since = [](Clock::time_point from) {
        return std::chrono::duration<double>(Clock::now() - from).count();
    };
    if (scenes.empty()) {
        out << "soak: no mode has a scene\n";
        return report;
    }
    for (int i = 0; i < matches; ++i) {
        const std::string& scene = scenes[static_cast<size_t>(i) % scenes.size()];
        ko::SceneManager::LoadScene(scene);
        EnableRandomInput(true);
        playMatch();
        EnableRandomInput(false);
        ko::SceneManager::LoadScene(kIdleScene);  // unloads the match
        engine.StepFrames(1);
        ++report.matches;

        // This match's dead only: a listener left by one is on the bus right after its match, and
        // a list kept over the whole run would be rescanned after every match and, once an
        // address was reused, would name a live component's listener.
        const std::vector<const void*> destroyed = engine.TakeDestroyedComponents();
        auto leaks = FindListenersOfDestroyedComponents(destroyed, engine.LiveComponentAddresses());
        size_t orphans = engine.orphanedSchedules();
        for (const auto& leak : leaks)
            out << "soak: after " << scene << ": listener of a destroyed component on "
                << Pellion::Game::Common::ToString(leak.id) << '\n';
        if (orphans)
            out << "soak: after " << scene << ": " << orphans
                << " routines or delayed calls of destroyed components\n";
        report.listenerLeaks += static_cast<int>(leaks.size());
        report.scheduleLeaks += static_cast<int>(orphans);
        last = StatusMiB("VmRSS:");
        if (i + 1 == std::min(kWarmUpMatches, matches)) baseline = last;
        if (i + 1 == std::min(kPeakCheckMatches, matches)) report.peakRssAtCheckMiB = StatusMiB("VmHWM:");
        if (i + 1 == matches / 2) {
            report.firstHalfRate = (i + 1) / std::max(since(started), 1e-9);
            halfway = Clock::now();
        }
    }
    report.matchesPerSecond = matches / std::max(since(started), 1e-9);
    if (matches >= 2) report.secondHalfRate = (matches - matches / 2) / std::max(since(halfway), 1e-9);
    report.memoryGrew = matches > kWarmUpMatches && last - baseline > kAllowedGrowthMiB;
    if (report.memoryGrew && AddressSanitizerHoldsFreedMemory()) {
        out << "soak: memory grew from " << baseline << " MiB to " << last
            << " MiB, not counted: the address sanitizer keeps freed memory in quarantine (run with "
               "ASAN_OPTIONS=quarantine_size_mb=0 to check it)\n";
        report.memoryGrew = false;
    }
    if (report.memoryGrew)
        out << "soak: memory grew from " << baseline << " MiB after the warm-up to " << last << " MiB\n";
    report.peakRssMiB = StatusMiB("VmHWM:");
    if (matches > kPeakCheckMatches && report.peakRssMiB - report.peakRssAtCheckMiB > kAllowedPeakGrowthMiB &&
        !AddressSanitizerHoldsFreedMemory()) {
        out << "soak: the peak RSS grew from " << report.peakRssAtCheckMiB << " MiB after "
            << kPeakCheckMatches << " matches to " << report.peakRssMiB << " MiB\n";
        report.memoryGrew = true;
    }
    return report;
}
