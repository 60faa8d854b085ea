/*
 * Stores the points of a polyline and hands them out in world space, and lists the line in the
 * registry while it is enabled.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/render/render_registry.h"

namespace ko {

void LineRenderer::SetPositionCount(int count) {
    // Clamped first because -1 cast to size_t would ask for an enormous array.
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3::zero();
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    // Local points need the object's current matrix, so the result is rebuilt on each call and
    // goes stale once the object moves.
    Matrix4x4 m = transform().localToWorldMatrix();
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (const Vector3& p : positions) out.push_back(m.MultiplyPoint3x4(p));
    return out;
}

void LineRenderer::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Get().lines, this);
}

void LineRenderer::OnDisable() {
    if (RenderRegistry* reg = RenderRegistry::Find()) RenderRegistry::Remove(reg->lines, this);
}

}  // namespace ko
