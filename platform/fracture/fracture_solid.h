#pragma once
// The fracture kit's working form of a mesh: a closed triangle surface whose corners share
// welded positions, so cuts can follow the topology exactly, with the render attributes
// (uv, colour) kept per triangle corner. Triangles wind like render meshes: Cross(b - a, c - a)
// points out of the solid.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace ko {

struct SolidCorner {
    uint32_t vertex = 0;
    Vector2 uv;
    Color color = Color::white();
};

struct SolidTriangle {
    std::array<SolidCorner, 3> corners;
    bool interior = false;  // a cut face
};

struct FractureSolid {
    std::vector<Vector3> positions;
    std::vector<SolidTriangle> triangles;

    // Welds `mesh`'s positions closer than `weldTolerance`, each vertex multiplied by `scale`
    // (a mirroring scale flips the winding back out).
    static FractureSolid FromMesh(const Mesh& mesh, Vector3 scale = Vector3::one(),
                                  float weldTolerance = 1e-5f);

    bool empty() const { return triangles.empty(); }
    Bounds bounds() const;
    // The enclosed volume (positive for a closed outward surface) and its centre.
    float Volume() const;
    Vector3 Centroid() const;
    // Both from one pass over the surface, equal to the two above.
    struct MassProperties {
        float volume = 0;
        Vector3 centroid;
    };
    MassProperties Mass() const;
    // Inside the closed surface (by the parity of a ray's crossings).
    bool Contains(Vector3 p) const;

    // A flat-shaded render mesh with every position moved by -`origin`; slivers of no height
    // (from collinear cut points) are left out. Interior faces take `interiorColor`; colours and uvs appear
    // only when the source had them (or the interior tint needs colours).
    MeshPtr ToMesh(std::string name, Vector3 origin, Color interiorColor, bool withUvs,
                   bool withColors) const;
    // The positions used by a triangle, moved by -`origin` (a convex hull's points).
    std::vector<Vector3> UsedPositions(Vector3 origin) const;
};

}  // namespace ko
