/*
 * Derives bounds and normals from a mesh's arrays, checks that the arrays agree, and assembles
 * flat-shaded meshes triangle by triangle. Each change made through the Mesh methods here ends in
 * Touch(), so the raised version tells the renderer to upload again. MeshBuilder fills a private
 * mesh and gives it away in Build.
 */
#include "platform/render/mesh.h"

namespace ko {

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    bounds = {};
    Touch();
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
    } else {
        // Starts as a zero-size box on the first vertex, so the box covers the vertices and not
        // the origin as well.
        bounds = {positions[0], {}};
        for (const Vector3& p : positions) bounds.Encapsulate(p);
    }
    Touch();
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3::zero());
    size_t n = positions.size();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        // A triangle naming a missing vertex is skipped, as the sums below index the arrays
        // unchecked.
        if (i0 >= n || i1 >= n || i2 >= n) continue;
        // Unnormalised: longer for larger triangles, which weights the average by area.
        Vector3 face = Vector3::Cross(positions[i1] - positions[i0], positions[i2] - positions[i0]);
        normals[i0] += face;
        normals[i1] += face;
        normals[i2] += face;
    }
    for (Vector3& v : normals) {
        v = v.normalized();
        // A unit vector has squared length 1 and a zero one 0, so 0.5 separates them. Zero sums
        // come from vertices without a usable triangle or from faces that cancel out.
        if (v.sqrMagnitude() < 0.5f) v = Vector3::up();
    }
    Touch();
}

bool Mesh::IsValid() const {
    size_t n = positions.size();
    if (indices.size() % 3 != 0) return false;
    if (!normals.empty() && normals.size() != n) return false;
    if (!uvs.empty() && uvs.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    for (uint32_t i : indices)
        if (i >= n) return false;
    return true;
}

void MeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc) {
    Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
    if (normal.sqrMagnitude() < 0.5f) return;  // degenerate: nothing to see
    // Taken before the vertices are pushed: with 6 stored, the new triangle gets indices 6, 7 and
    // 8.
    auto base = static_cast<uint32_t>(mesh_.positions.size());
    for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(normal);
        mesh_.uvs.push_back(uv);
    }
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 ua, Vector2 ub, Vector2 uc,
                          Vector2 ud) {
    AddTriangle(a, b, c, ua, ub, uc);
    // Each half is checked for degeneracy on its own, so a quad with c equal to d still yields its
    // first triangle.
    AddTriangle(a, c, d, ua, uc, ud);
}

MeshPtr MeshBuilder::Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(mesh_));
    // Moved-from vectors have unspecified contents; the reset lets the builder start another mesh
    // at index 0.
    mesh_ = Mesh{};
    mesh->name = std::move(name);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace ko
