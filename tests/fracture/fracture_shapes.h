#pragma once
// Source shapes for the fracture tests: the kinds of mesh the game breaks.
#include <cmath>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/primitives.h"

namespace fracture_shapes {

using ko::Vector2;
using ko::Vector3;

// A regular polygon (convex) or, with `inner` > 0, a star with that inner radius (concave).
inline std::vector<Vector2> Outline(int corners, float outer, float inner = 0.0f) {
    std::vector<Vector2> pts;
    int n = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * ko::kPi * static_cast<float>(i) / static_cast<float>(n);
        float r = inner > 0 && i % 2 == 1 ? inner : outer;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

inline double OutlineArea(const std::vector<Vector2>& pts) {
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector2 p = pts[i], q = pts[(i + 1) % pts.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(a) * 0.5;
}

// A flat ring in the xz plane (a candy body round its shape): outer and inner walls, top and
// bottom, `segments` around.
inline ko::MeshPtr Ring(float outer, float inner, float thickness, int segments) {
    ko::MeshBuilder b;
    float h = thickness * 0.5f;
    auto at = [&](float r, int i, float y) {
        float a = 2.0f * ko::kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
        return Vector3(r * std::cos(a), y, r * std::sin(a));
    };
    for (int i = 0; i < segments; ++i) {
        int j = i + 1;
        // Each quad wound so that Cross(b - a, c - a) points out of the ring.
        b.AddQuad(at(outer, i, -h), at(outer, i, h), at(outer, j, h), at(outer, j, -h));    // outer wall
        b.AddQuad(at(inner, i, -h), at(inner, j, -h), at(inner, j, h), at(inner, i, h));    // inner wall
        b.AddQuad(at(inner, i, h), at(inner, j, h), at(outer, j, h), at(outer, i, h));      // top
        b.AddQuad(at(inner, i, -h), at(outer, i, -h), at(outer, j, -h), at(inner, j, -h));  // bottom
    }
    return b.Build("Ring");
}

}  // namespace fracture_shapes
