/*
 * Ties a renderer to the mesh in its object's MeshFilter, computes its world bounds and keeps it
 * registered while enabled.
 */
#include "platform/render/mesh_renderer.h"

#include <cmath>

#include "platform/render/render_registry.h"

namespace ko {

const MeshPtr& MeshRenderer::mesh() const {
    // Gives the returned reference something lasting to point at when there is no filter.
    static const MeshPtr none;
    // Looked up on first use and kept; while none is found, each call tries again.
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    return filter_ ? filter_->mesh : none;
}

Bounds MeshRenderer::bounds() const {
    const MeshPtr& m = mesh();
    if (!m) return {transform().position(), {}};
    return TransformBounds(transform().localToWorldMatrix(), m->bounds);
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Get().meshRenderers, this);
}

void MeshRenderer::OnDisable() {
    if (RenderRegistry* reg = RenderRegistry::Find()) RenderRegistry::Remove(reg->meshRenderers, this);
}

MeshRenderer& AddMeshRenderer(GameObject& obj, MeshPtr mesh, MaterialPtr material) {
    // An existing filter is reused, so its previous mesh is replaced.
    auto* filter = obj.GetComponent<MeshFilter>();
    if (!filter) filter = &obj.AddComponent<MeshFilter>();
    filter->mesh = std::move(mesh);
    auto& renderer = obj.AddComponent<MeshRenderer>();
    renderer.material = std::move(material);
    return renderer;
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e;
    for (int row = 0; row < 3; ++row) {
        // Absolute values add up each axis's reach whatever its sign. Extents of 1 turned 45
        // degrees about y give x = 0.707 + 0.707 = 1.414.
        float v = std::fabs(m.m[0][row]) * local.extents.x + std::fabs(m.m[1][row]) * local.extents.y +
                  std::fabs(m.m[2][row]) * local.extents.z;
        (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
    }
    return {c, e};
}

}  // namespace ko
