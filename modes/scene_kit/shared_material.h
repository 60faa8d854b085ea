#pragma once
// One material per resource path, made on first use, so every object of a scene that asks for
// the same path shares it (and its draw batch).
#include <string>

#include "platform/render/material.h"

namespace scene_kit {

// The material registered under `path`; made in `color` (unlit, blended as asked) and
// registered when there is none yet.
ko::MaterialPtr SharedMaterial(const std::string& path, ko::Color color, bool unlit = false,
                               bool transparent = false);

}  // namespace scene_kit
