/*
 * The first call for a path fixes the colour and flags; later calls get that same material and
 * their other arguments are ignored.
 */
#include "modes/scene_kit/shared_material.h"

#include "platform/engine/engine.h"

namespace scene_kit {

ko::MaterialPtr SharedMaterial(const std::string& path, ko::Color color, bool unlit, bool transparent) {
    if (auto m = ko::Resources::Load<ko::Material>(path)) return m;
    auto m = ko::Material::Create(path, color);
    m->unlit = unlit;
    m->transparent = transparent;
    ko::Resources::Register<ko::Material>(path, m);
    return m;
}

}  // namespace scene_kit
