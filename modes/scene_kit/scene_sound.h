#pragma once
// A scene's sounds by path: the clip already in the resources, else one made now and
// registered under the path, so later asks (and the game's players) find the same clip.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/generated_sounds.h"

namespace scene_kit {

using ClipMaker = std::function<std::shared_ptr<ko::AudioClip>(std::string_view path)>;

// The clip under `path`, made by `make` (the game's generated sounds unless a mode has its
// own) when missing; nullptr where nothing can make it.
ko::AudioClipPtr Sound(std::string_view path, const ClipMaker& make = ko::sounds::Generate);

// Plays the clip registered under `path` once, if there is one.
void PlaySound(std::string_view path, float volume = 1.0f);

}  // namespace scene_kit
