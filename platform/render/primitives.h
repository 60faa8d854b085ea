#pragma once
// Flat-shaded low-poly primitives, centred on the origin, y up. Triangle counts stay low on
// purpose (a whole character is a handful of these): the defaults below give a cube 12, a
// sphere 168, a capsule 144, a cylinder 48, a cone 24 and a plane 2 triangles.
#include <vector>

#include "platform/render/mesh.h"

namespace ko::primitives {

MeshPtr Cube(Vector3 size = Vector3::one());
// A lathe of `rings` bands between the poles, `segments` around.
MeshPtr Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
// `height` is the full height, caps included (at least 2 * radius).
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int capRings = 3);
MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
// Base at -height / 2, tip at +height / 2.
MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
// In the xz plane facing +y, `subdivisions` quads along each side.
MeshPtr Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
// A simple polygon in the xy plane (either winding, no holes) extruded along z from
// -thickness / 2 to +thickness / 2: caps facing -z and +z, one quad per edge. A polygon with
// fewer than three distinct corners gives an empty mesh.
MeshPtr ExtrudedOutline(const std::vector<Vector2>& outline, float thickness);

}  // namespace ko::primitives
