#pragma once
// Flat slabs cut from outlines: the candy's body (a disc with the shape's hole), its inner
// shape and the groove's floor. Each is a closed solid, so the fracture kit can cut it, and
// its triangles face outwards, so the outline rays find the walls that face the groove.
#include <vector>

#include "platform/physics/collider.h"
#include "platform/render/mesh.h"

namespace candy_mesh {

// The region inside `outline` and outside every hole, from height y0 to y1 (in the xz plane:
// an outline point (x, y) lies at world (x, ·, y)). Windings do not matter. `uvScale` maps
// x and z onto the texture around the middle.
ko::MeshPtr Slab(const std::vector<ko::Vector2>& outline, const std::vector<std::vector<ko::Vector2>>& holes,
                 float y0, float y1, float uvScale, const std::string& name);

// The mesh's triangles as a collision mesh.
std::shared_ptr<const ko::CollisionMesh> CollisionOf(const ko::Mesh& mesh);

// A circle of `segments` corners, counter-clockwise.
std::vector<ko::Vector2> Circle(float radius, int segments);

}  // namespace candy_mesh
