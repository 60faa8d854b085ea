#pragma once
// The candy's own sounds, generated once and shared through the resources: the needle's
// scratch on sugar, the warning tick when it digs into the candy, the crack of the candy
// breaking and the snap of a piece coming away.
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace candy_sounds {

inline constexpr std::string_view kScratch = "Sound/Mode1Candy/Scratch";
inline constexpr std::string_view kWarn = "Sound/Mode1Candy/Warn";
inline constexpr std::string_view kCrack = "Sound/Mode1Candy/Crack";
inline constexpr std::string_view kSnap = "Sound/Mode1Candy/Snap";

// The clip of `path`, generated on first use; nullptr for a path that is none of the above.
ko::AudioClipPtr Get(std::string_view path);

}  // namespace candy_sounds
