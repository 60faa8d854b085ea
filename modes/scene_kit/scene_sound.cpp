#include "modes/scene_kit/scene_sound.h"

#include <string>

#include "platform/engine/resources.h"

namespace scene_kit {

ko::AudioClipPtr Sound(std::string_view path, const ClipMaker& make) {
    std::string key(path);
    if (auto clip = ko::Resources::Load<ko::AudioClip>(key)) return clip;
    auto clip = make(path);
    if (clip) ko::Resources::Register<ko::AudioClip>(key, clip);
    return clip;
}

}  // namespace scene_kit
