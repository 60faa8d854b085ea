#pragma once
// The game's sounds, synthesised at start. RegisterAll() puts each one in the resources
// under its path, so game code writes Resources::Load<AudioClip>(sounds::kShot).
#include <array>
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace ko::sounds {

inline constexpr std::string_view kJingle = "Sound/Jingle";    // a short bright win tune
inline constexpr std::string_view kShatter = "Sound/Shatter";  // a glass panel bursting
inline constexpr std::string_view kShot = "Sound/Shot";        // a sharp crack
inline constexpr std::string_view kTap = "Sound/Tap";          // a soft click for buttons and taps
inline constexpr std::string_view kWhistle = "Sound/Whistle";  // the referee's whistle: start / stop
inline constexpr std::string_view kLose = "Sound/Lose";        // a falling sting for an elimination
inline constexpr std::string_view kBeep = "Sound/Beep";        // a countdown tick
inline constexpr std::string_view kBeepGo = "Sound/BeepGo";    // the countdown's last, higher beep
inline constexpr std::string_view kThud = "Sound/Thud";        // a body or a marble landing
inline constexpr std::string_view kWhoosh = "Sound/Whoosh";    // a jump, a throw, a swing

inline constexpr std::array<std::string_view, 10> kAll = {kJingle, kShatter, kShot,   kTap,  kWhistle,
                                                          kLose,   kBeep,    kBeepGo, kThud, kWhoosh};

// One sound by its path; nullptr for a path that is not one of the above.
std::shared_ptr<AudioClip> Generate(std::string_view path);
// Generates every sound and registers it with the current engine's resources.
void RegisterAll();

}  // namespace ko::sounds
