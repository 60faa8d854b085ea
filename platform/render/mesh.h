#pragma once
// A triangle mesh built by code. The renderer uploads it once and again whenever `version`
// changes, so code that edits the arrays calls Touch() (or one of the Recalculate helpers).
// Front faces wind so that Cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace ko {

struct Mesh {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;   // one per position; empty: computed at upload
    std::vector<Vector2> uvs;       // one per position, or empty
    std::vector<Color> colors;      // one per position, or empty (white)
    std::vector<uint32_t> indices;  // three per triangle
    Bounds bounds;                  // in the mesh's own space
    uint64_t version = 1;

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    void Touch() { ++version; }
    void Clear();
    void RecalculateBounds();
    // Area-weighted vertex normals (face normals for a flat mesh, whose triangles do not share
    // vertices).
    void RecalculateNormals();
    // True when every index names a vertex and the attribute arrays fit the positions.
    bool IsValid() const;
};
using MeshPtr = std::shared_ptr<Mesh>;

// Collects flat-shaded triangles: every triangle gets its own three vertices and its face
// normal, which is what gives the low-poly look.
class MeshBuilder {
public:
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua = {}, Vector2 ub = {}, Vector2 uc = {});
    // A quad a-b-c-d (front side wound like a triangle), split along a-c.
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 ua = {0, 0}, Vector2 ub = {0, 1},
                 Vector2 uc = {1, 1}, Vector2 ud = {1, 0});
    int triangleCount() const { return static_cast<int>(mesh_.indices.size() / 3); }
    // The finished mesh, bounds computed.
    MeshPtr Build(std::string name);

private:
    Mesh mesh_;
};

}  // namespace ko
