/*
 * Builds low-poly meshes by feeding quads and triangles to a MeshBuilder. The round shapes differ
 * only in the bottom-to-top profile they hand to Lathe, which revolves it; the box and the plane
 * lay out their quads directly. An extruded outline is first cleaned up and turned
 * counter-clockwise, then triangulated for its caps and walled edge by edge. Corner order matters
 * throughout, since it decides which way a face points.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/log.h"

namespace ko::primitives {

namespace {

// One profile point: distance from the y axis, and height. Lathe tests for poles with == 0, so
// callers must store an exact zero.
struct ProfilePoint {
    float radius;
    float y;
};

// Revolves a bottom-to-top profile about the y axis. Points with radius 0 are poles: their
// bands collapse into fans (the degenerate halves are dropped by the builder).
MeshPtr Lathe(const char* name, const std::vector<ProfilePoint>& profile, int segments) {
    segments = std::max(3, segments);
    MeshBuilder b;
    // k wraps at `segments`, so the last column lands on exactly the positions of column 0 and the
    // seam closes without a rounding gap.
    auto at = [&](size_t i, int k) {
        float theta = 2.0f * kPi * static_cast<float>(k % segments) / static_cast<float>(segments);
        return Vector3(profile[i].radius * std::cos(theta), profile[i].y,
                       profile[i].radius * std::sin(theta));
    };
    float last = static_cast<float>(profile.size() - 1);
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        // A band with both ends on the axis has no surface.
        if (profile[i].radius == 0 && profile[i + 1].radius == 0) continue;
        if (profile[i].radius == profile[i + 1].radius && profile[i].y == profile[i + 1].y) continue;
        // v follows the point index, not the length along the profile: a cylinder's four points
        // get 0, 1/3, 2/3 and 1, so its side takes the middle third.
        float v0 = static_cast<float>(i) / last, v1 = static_cast<float>(i + 1) / last;
        for (int k = 0; k < segments; ++k) {
            float u0 = static_cast<float>(k) / segments, u1 = static_cast<float>(k + 1) / segments;
            // Wound so that the face normal points away from the axis.
            b.AddQuad(at(i, k), at(i + 1, k), at(i + 1, k + 1), at(i, k + 1), {u0, v0}, {u0, v1}, {u1, v1},
                      {u1, v0});
        }
    }
    return b.Build(name);
}

// Quarter circle from the pole (angle -90 or +90 degrees) to the equator, `rings` steps.
void AddCap(std::vector<ProfilePoint>& p, float radius, float centreY, int rings, bool bottom) {
    for (int j = 0; j <= rings; ++j) {
        // The top cap walks t backwards so that both caps list their points from low to high, as
        // Lathe expects. With two rings the bottom gives phi = -90, -45, 0 and the top 0, -45,
        // -90, whose sine is negated to rise above centreY.
        float t = static_cast<float>(bottom ? j : rings - j) / static_cast<float>(rings);
        float phi = (t - 1.0f) * 0.5f * kPi;  // -90 .. 0 degrees
        float s = bottom ? std::sin(phi) : -std::sin(phi);
        p.push_back({radius * std::cos(phi), centreY + radius * s});
    }
}

// Shoelace formula: positive for a counter-clockwise polygon, negative for a clockwise one.
float SignedArea(const std::vector<Vector2>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2& p = poly[i];
        const Vector2& q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Twice the signed area of triangle abc: positive when c lies to the left of the line from a to b,
// zero when all three are in line.
float Cross2(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Expects abc counter-clockwise. Points on an edge count as inside, so a corner that only touches
// a candidate ear still blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; triangles come out counter-clockwise.
std::vector<std::array<size_t, 3>> Triangulate(const std::vector<Vector2>& poly) {
    std::vector<std::array<size_t, 3>> tris;
    std::vector<size_t> ring(poly.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    size_t guard = 0;
    while (ring.size() > 3 && guard++ < poly.size() * poly.size()) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            // Neighbours wrap around the ring. In a convex square the first ear is {3, 0, 1},
            // which leaves 1, 2, 3 for the fan below.
            size_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
                   ic = ring[(i + 1) % ring.size()];
            Vector2 a = poly[ia], b = poly[ib], c = poly[ic];
            if (Cross2(a, b, c) <= 0) continue;  // reflex corner
            bool empty = true;
            for (size_t j : ring)
                if (j != ia && j != ib && j != ic && InTriangle(poly[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            tris.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: fan out the rest below
    }
    if (ring.size() > 3) Debug::LogWarning("extruded outline: polygon is not simple; its cap may be wrong");
    // Normally three corners are left and make one last triangle, so n corners give n - 2
    // triangles.
    for (size_t i = 1; i + 1 < ring.size(); ++i) tris.push_back({ring[0], ring[i], ring[i + 1]});
    return tris;
}

}  // namespace

MeshPtr Cube(Vector3 size) {
    Vector3 h = size * 0.5f;
    MeshBuilder b;
    // Each face: normal n and in-face axes u, v with Cross(v, u) = n.
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // Scaling by the half extents puts c at the face centre: for size (2, 1, 1) the +x face
        // has c = (1, 0, 0), u = (0, 0, 0.5) and v = (0, 0.5, 0).
        Vector3 c = Vector3::Scale(f.n, h), u = Vector3::Scale(f.u, h), v = Vector3::Scale(f.v, h);
        b.AddQuad(c - u - v, c - u + v, c + u + v, c + u - v);
    }
    return b.Build("Cube");
}

MeshPtr Sphere(float radius, int segments, int rings) {
    // With a single ring both points would be poles and Lathe would skip the only band.
    rings = std::max(2, rings);
    std::vector<ProfilePoint> p;
    for (int j = 0; j <= rings; ++j) {
        float phi = (static_cast<float>(j) / static_cast<float>(rings) - 0.5f) * kPi;
        p.push_back({j == 0 || j == rings ? 0.0f : radius * std::cos(phi), radius * std::sin(phi)});
    }
    return Lathe("Sphere", p, segments);
}

MeshPtr Capsule(float radius, float height, int segments, int capRings) {
    capRings = std::max(1, capRings);
    // Height of the cap centres above and below the origin: radius 0.5 and height 2 give 0.5. When
    // the height is too small this is 0, the two equators coincide, Lathe skips the band between
    // them and a sphere remains.
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfilePoint> p;
    AddCap(p, radius, -half, capRings, true);
    AddCap(p, radius, half, capRings, false);
    // The cosine of 90 degrees is not exactly 0 in float, so the tips are set by hand to count as
    // poles.
    p.front().radius = 0;
    p.back().radius = 0;
    return Lathe("Capsule", p, segments);
}

MeshPtr Cylinder(float radius, float height, int segments) {
    float h = height * 0.5f;
    return Lathe("Cylinder", {{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments);
}

MeshPtr Cone(float radius, float height, int segments) {
    float h = height * 0.5f;
    return Lathe("Cone", {{0, -h}, {radius, -h}, {0, h}}, segments);
}

MeshPtr Plane(float width, float depth, int subdivisions) {
    int n = std::max(1, subdivisions);
    MeshBuilder b;
    // Maps grid steps 0..n to a centred range: with n = 2 and width 10, i = 0, 1, 2 gives x = -5,
    // 0, 5.
    auto at = [&](int i, int j) {
        return Vector3((static_cast<float>(i) / n - 0.5f) * width, 0,
                       (static_cast<float>(j) / n - 0.5f) * depth);
    };
    auto uv = [&](int i, int j) { return Vector2(static_cast<float>(i) / n, static_cast<float>(j) / n); };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            b.AddQuad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), uv(i, j), uv(i, j + 1),
                      uv(i + 1, j + 1), uv(i + 1, j));
    return b.Build("Plane");
}

MeshPtr ExtrudedOutline(const std::vector<Vector2>& outline, float thickness) {
    // Drop repeated corners (and a closing corner equal to the first).
    std::vector<Vector2> poly;
    for (const Vector2& p : outline)
        if (poly.empty() || Vector2::Distance(poly.back(), p) > 1e-6f) poly.push_back(p);
    while (poly.size() > 1 && Vector2::Distance(poly.front(), poly.back()) <= 1e-6f) poly.pop_back();
    // Corners on a straight edge add nothing but slivers.
    for (size_t i = 0; poly.size() > 3 && i < poly.size();) {
        Vector2 a = poly[(i + poly.size() - 1) % poly.size()], c = poly[(i + 1) % poly.size()];
        // Cross2 grows with the square of the outline's size, so the tolerance does too. After an
        // erase i stays put, because the next corner has moved into its place.
        float span = Vector2::Distance(a, c);
        if (std::fabs(Cross2(a, poly[i], c)) <= 1e-6f * std::max(span * span, 1e-6f))
            poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    float area = poly.size() >= 3 ? SignedArea(poly) : 0.0f;
    // Also catches outlines whose area cancels out or vanishes, so the perimeter divided by below
    // is not zero.
    if (std::fabs(area) < 1e-8f) {
        Debug::LogWarning("extruded outline: fewer than three distinct corners, mesh left empty");
        auto empty = std::make_shared<Mesh>();
        empty->name = "ExtrudedOutline";
        return empty;
    }
    // Triangulate and the wall quads both rely on counter-clockwise order; otherwise the walls
    // would face inwards.
    if (area < 0) std::reverse(poly.begin(), poly.end());

    float h = std::fabs(thickness) * 0.5f;
    Vector2 lo = poly[0], hi = poly[0];
    for (const Vector2& p : poly) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    auto capUv = [&](Vector2 p) {
        return Vector2((p.x - lo.x) / std::max(hi.x - lo.x, 1e-6f),
                       (p.y - lo.y) / std::max(hi.y - lo.y, 1e-6f));
    };

    MeshBuilder b;
    for (const auto& t : Triangulate(poly)) {
        Vector2 a = poly[t[0]], c1 = poly[t[1]], c2 = poly[t[2]];
        b.AddTriangle({a.x, a.y, h}, {c1.x, c1.y, h}, {c2.x, c2.y, h}, capUv(a), capUv(c1), capUv(c2));
        // The same triangle with two corners swapped, so that this cap faces -z.
        b.AddTriangle({a.x, a.y, -h}, {c2.x, c2.y, -h}, {c1.x, c1.y, -h}, capUv(a), capUv(c2), capUv(c1));
    }
    // u runs once around the walls in proportion to edge length: a 1 x 3 rectangle starting on a
    // short side has its corners at 0, 1/8, 1/2, 5/8 and 1.
    float perimeter = 0, run = 0;
    for (size_t i = 0; i < poly.size(); ++i)
        perimeter += Vector2::Distance(poly[i], poly[(i + 1) % poly.size()]);
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
        float u0 = run / perimeter;
        run += Vector2::Distance(p, q);
        float u1 = run / perimeter;
        b.AddQuad({p.x, p.y, -h}, {q.x, q.y, -h}, {q.x, q.y, h}, {p.x, p.y, h}, {u0, 0}, {u1, 0}, {u1, 1},
                  {u0, 1});
    }
    return b.Build("ExtrudedOutline");
}

}  // namespace ko::primitives
