#pragma once
// Checks on render meshes that do not trust the fracture kit's own geometry code: volume by
// the divergence theorem, watertightness edge by edge, and inside tests by ray parity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace fracture_checks {

using ko::Vector3;

inline Vector3 Corner(const ko::Mesh& m, size_t t, size_t k) {
    return m.positions[m.indices[t * 3 + k]];
}

inline double Volume(const ko::Mesh& m) {
    double v = 0;
    for (size_t t = 0; t < m.indices.size() / 3; ++t) {
        Vector3 a = Corner(m, t, 0), b = Corner(m, t, 1), c = Corner(m, t, 2);
        v += Vector3::Dot(a, Vector3::Cross(b, c));
    }
    return v / 6.0;
}

// Every edge of every triangle is met by an edge of another triangle running the other way
// between the same two points, so the surface has no crack and no flap. Where the kit left out
// a sliver of no height (collinear cut points), the long edge beside it must instead be covered,
// over its whole length, by the short edges running the other way along it.
inline ::testing::AssertionResult IsClosed(const ko::Mesh& m) {
    struct Seg {
        Vector3 a, b;
    };
    auto key = [](Vector3 p) { return std::tuple(p.x, p.y, p.z); };
    std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> count;
    std::vector<Seg> segs;
    for (size_t t = 0; t < m.indices.size() / 3; ++t)
        for (size_t k = 0; k < 3; ++k) {
            Seg e{Corner(m, t, k), Corner(m, t, (k + 1) % 3)};
            segs.push_back(e);
            ++count[{key(e.a), key(e.b)}];
        }
    float size = std::max({m.bounds.size().x, m.bounds.size().y, m.bounds.size().z, 1e-3f});
    float tol = 1e-5f * size;
    for (const Seg& e : segs) {
        if (count[{key(e.a), key(e.b)}] == count[{key(e.b), key(e.a)}]) continue;
        Vector3 d = e.b - e.a;
        float len = d.magnitude();
        Vector3 dir = d / len;
        auto offLine = [&](Vector3 p) {
            Vector3 r = p - e.a;
            return (r - dir * Vector3::Dot(r, dir)).magnitude();
        };
        float covered = 0;
        for (const Seg& f : segs) {
            if (&f == &e) continue;
            float ta = Vector3::Dot(f.a - e.a, dir), tb = Vector3::Dot(f.b - e.a, dir);
            float lo = std::max(std::min(ta, tb), 0.0f), hi = std::min(std::max(ta, tb), len);
            if (hi <= lo || std::fabs(tb - ta) < 1e-12f) continue;
            // Only the stretch of f beside e must lie on e's line.
            auto at = [&](float t) { return f.a + (f.b - f.a) * ((t - ta) / (tb - ta)); };
            if (offLine(at(lo)) > tol || offLine(at(hi)) > tol) continue;
            covered += tb < ta ? hi - lo : lo - hi;
        }
        if (std::fabs(covered - len) > 10 * tol)
            return ::testing::AssertionFailure()
                   << "edge (" << e.a.x << "," << e.a.y << "," << e.a.z << ")-(" << e.b.x << "," << e.b.y
                   << "," << e.b.z << ") of length " << len << " is met by " << covered
                   << " of edges the other way";
    }
    return ::testing::AssertionSuccess();
}

// How many triangles (other than `skip`) the half-line from `origin` along `dir` crosses.
inline int Crossings(const ko::Mesh& m, Vector3 origin, Vector3 dir, size_t skip = SIZE_MAX) {
    int hits = 0;
    for (size_t t = 0; t < m.indices.size() / 3; ++t) {
        if (t == skip) continue;
        Vector3 a = Corner(m, t, 0), e1 = Corner(m, t, 1) - a, e2 = Corner(m, t, 2) - a;
        Vector3 h = Vector3::Cross(dir, e2);
        float det = Vector3::Dot(e1, h);
        if (std::fabs(det) < 1e-12f) continue;
        Vector3 s = origin - a;
        float u = Vector3::Dot(s, h) / det;
        if (u < 0 || u > 1) continue;
        Vector3 q = Vector3::Cross(s, e1);
        float v = Vector3::Dot(dir, q) / det;
        if (v < 0 || u + v > 1) continue;
        if (Vector3::Dot(e2, q) / det > 1e-6f) ++hits;
    }
    return hits;
}

inline bool Contains(const ko::Mesh& m, Vector3 p) {
    return Crossings(m, p, Vector3(0.3127f, 0.8129f, -0.4913f).normalized()) % 2 == 1;
}

// Each triangle's stored normal is its winding's normal, and that normal points out: a ray from
// the triangle's middle along it leaves the solid, crossing the rest of the surface an even
// number of times.
inline ::testing::AssertionResult NormalsPointOut(const ko::Mesh& m) {
    if (Volume(m) <= 0) return ::testing::AssertionFailure() << "the surface encloses no positive volume";
    float size = std::max({m.bounds.size().x, m.bounds.size().y, m.bounds.size().z});
    for (size_t t = 0; t < m.indices.size() / 3; ++t) {
        Vector3 a = Corner(m, t, 0), b = Corner(m, t, 1), c = Corner(m, t, 2);
        Vector3 n = Vector3::Cross(b - a, c - a);
        float area2 = n.magnitude();
        if (area2 < 1e-5f * size * size) continue;  // a sliver: its middle is too near its edges to probe
        n = n / area2;
        if (!m.normals.empty() && Vector3::Dot(m.normals[m.indices[t * 3]], n) < 0.99f)
            return ::testing::AssertionFailure()
                   << "triangle " << t << " stores a normal against its winding";
        // Tilted a little off the normal, so that symmetric shapes do not send it through an edge.
        Vector3 dir = (n + Vector3(0.0371f, -0.0517f, 0.0443f)).normalized();
        if (Crossings(m, (a + b + c) / 3.0f, dir, t) % 2 != 0)
            return ::testing::AssertionFailure() << "triangle " << t << " faces into the solid";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace fracture_checks
