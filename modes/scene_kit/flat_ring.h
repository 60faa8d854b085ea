#pragma once
// A flat ring in the xz plane facing up: the player's ground ring, halos, target marks.
#include <string>

#include "platform/render/mesh.h"

namespace scene_kit {

// `segments` quads between the radii, built under the mesh name `name`; two-sided also faces down.
ko::MeshPtr FlatRing(float inner, float outer, int segments, const std::string& name, bool twoSided = false);

}  // namespace scene_kit
