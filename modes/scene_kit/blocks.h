#pragma once
// Boxes a set is built from: floors, walls, posts, stripes.
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/material.h"

namespace scene_kit {

// A box of `size` centred at `centre` under `parent`, drawn in `material`; flat or small ones
// pass shadows = false so they cast none.
ko::GameObject& Block(const std::string& name, ko::Transform* parent, ko::Vector3 centre, ko::Vector3 size,
                      const ko::MaterialPtr& material, bool shadows = true);
// The same with a box collider of its size, so characters stand on it or stop at it.
ko::GameObject& SolidBlock(const std::string& name, ko::Transform* parent, ko::Vector3 centre,
                           ko::Vector3 size, const ko::MaterialPtr& material, bool shadows = true);

}  // namespace scene_kit
