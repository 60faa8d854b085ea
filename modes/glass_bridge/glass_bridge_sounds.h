#pragma once
// The glass bridge's own sounds, generated at start: a splash for whatever falls in the water
// and a glassy ping for each row of the start flash.
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace glass_bridge_content {

inline constexpr std::string_view kSplashSound = "Sound/Mode3CrossBridge/Splash";
inline constexpr std::string_view kFlashSound = "Sound/Mode3CrossBridge/Flash";

std::shared_ptr<ko::AudioClip> MakeSplashSound();
std::shared_ptr<ko::AudioClip> MakeFlashSound();

}  // namespace glass_bridge_content
