/*
 * Finds clips by path and makes those that are absent, while PlaySound makes nothing and relies on
 * an earlier registration.
 */
#include "modes/scene_kit/scene_sound.h"

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace scene_kit {

ko::AudioClipPtr Sound(std::string_view path, const ClipMaker& make) {
    std::string key(path);
    if (auto clip = ko::Resources::Load<ko::AudioClip>(key)) return clip;
    auto clip = make(path);
    // A failed make is not registered, so the next ask tries again.
    if (clip) ko::Resources::Register<ko::AudioClip>(key, clip);
    return clip;
}

void PlaySound(std::string_view path, float volume) {
    ko::AudioSystem::PlayClip(ko::Resources::Load<ko::AudioClip>(std::string(path)), volume);
}

}  // namespace scene_kit
