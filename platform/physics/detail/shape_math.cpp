/*
 * Finds the first contact of rays and moving spheres with boxes, spheres, capsules and triangle
 * sets, and measures distances to them. Sweeps are reduced to ray tests: the target is replaced by
 * pieces grown by the sphere's radius, and the nearest hit among them wins. Rays and sweeps that
 * start inside or overlapping a solid shape report no hit, and triangles are met only from the
 * front. The hit is written only on success, with t in multiples of d.
 */
#include "platform/physics/detail/shape_math.h"

#include <cmath>
#include <limits>

namespace ko::physics_detail {
namespace {

float Axis(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

Vector3 AxisVector(int i, float value) {
    Vector3 v;
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
    return v;
}

// Keeps the nearer of two hits.
void Keep(bool found, const ShapeHit& candidate, bool& any, ShapeHit& best) {
    // On a tie the earlier candidate stays.
    if (found && (!any || candidate.t < best.t)) {
        best = candidate;
        any = true;
    }
}

}  // namespace

// Clips the ray against the pair of faces on each axis; it is inside the box while it is between
// all three pairs. From (-3, 0, 0) along (1, 0, 0) with half extents of 1, x gives 2 to 4, so t is
// 2 and the normal (-1, 0, 0).
bool RayBox(Vector3 o, Vector3 d, Vector3 half, float maxT, ShapeHit& hit) {
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float oi = Axis(o, i), di = Axis(d, i), hi = Axis(half, i);
        // A ray parallel to these faces never crosses them. It either misses outright or this axis
        // sets no limit, and skipping avoids dividing by zero.
        if (std::fabs(di) < 1e-12f) {
            if (oi < -hi || oi > hi) return false;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        float sign = -1.0f;  // moving up the axis, the ray enters through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The last face entered is the one actually hit, so its axis and sign make the normal.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // No entry: parallel to every face and inside, or starting inside, or beyond reach.
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxT) return false;
    hit.t = tEnter;
    hit.normal = AxisVector(enterAxis, enterSign);
    return true;
}

bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float maxT, ShapeHit& hit) {
    Vector3 m = o - c;
    float a = Vector3::Dot(d, d);
    // This is half the usual linear coefficient, so the factors 4 and 2 drop out of the root
    // formula. For a unit sphere seen from 3 units away with a unit d towards it, b is -3, cc is 8
    // and disc is 1, giving t = 2.
    float b = Vector3::Dot(m, d);
    float cc = Vector3::Dot(m, m) - r * r;
    if (a < 1e-20f || cc < 0.0f || b >= 0.0f) return false;  // inside, or heading away
    float disc = b * b - a * cc;
    if (disc < 0.0f) return false;
    float t = (-b - std::sqrt(disc)) / a;
    if (t < 0.0f || t > maxT) return false;
    hit.t = t;
    hit.normal = (m + d * t).normalized();
    return true;
}

bool RayCapsule(Vector3 o, Vector3 d, Vector3 a, Vector3 b, float r, float maxT, ShapeHit& hit) {
    if ((o - ClosestPointOnSegment(o, a, b)).sqrMagnitude() < r * r) return false;
    bool any = false;
    ShapeHit best;
    Vector3 ab = b - a;
    float length = ab.magnitude();
    // A segment of no length has no side wall, and the cap spheres alone cover it.
    if (length > 1e-7f) {
        Vector3 e = ab / length;
        Vector3 ao = o - a;
        // Removing the part along the axis turns the side wall into a circle in two dimensions,
        // solved as a quadratic in t.
        Vector3 aoPerp = ao - e * Vector3::Dot(ao, e);
        Vector3 dPerp = d - e * Vector3::Dot(d, e);
        float A = Vector3::Dot(dPerp, dPerp);
        float B = 2.0f * Vector3::Dot(aoPerp, dPerp);
        float C = Vector3::Dot(aoPerp, aoPerp) - r * r;
        float disc = B * B - 4.0f * A * C;
        // A ray parallel to the axis has A near zero and can only enter through a cap.
        if (A > 1e-20f && disc >= 0.0f) {
            float t = (-B - std::sqrt(disc)) / (2.0f * A);
            Vector3 p = ao + d * t;
            float s = Vector3::Dot(p, e);
            // The cylinder is endless in the formula, so a hit counts only between the segment's
            // ends. Beyond them the caps decide.
            if (t >= 0.0f && t <= maxT && s >= 0.0f && s <= length) {
                ShapeHit side{t, (p - e * s).normalized()};
                Keep(true, side, any, best);
            }
        }
    }
    ShapeHit cap;
    // Whole spheres are tested, although half of each lies within the capsule. Taking the nearest
    // hit keeps those inner halves from mattering.
    Keep(RaySphere(o, d, a, r, maxT, cap), cap, any, best);
    Keep(RaySphere(o, d, b, r, maxT, cap), cap, any, best);
    if (any) hit = best;
    return any;
}

bool RayTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c, float maxT, ShapeHit& hit) {
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 p = Vector3::Cross(d, e2);
    float det = Vector3::Dot(e1, p);  // = -dot(d, normal): positive when the ray meets the front
    // This also rejects triangles without area and rays within the plane, so the division below
    // never meets zero.
    if (det <= 0.0f) return false;
    float inv = 1.0f / det;
    Vector3 s = o - a;
    // u and v are the weights of b and c at the crossing point. Both must be non-negative and sum
    // to at most 1 for it to lie in the triangle.
    float u = Vector3::Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    Vector3 q = Vector3::Cross(s, e1);
    float v = Vector3::Dot(d, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    float t = Vector3::Dot(e2, q) * inv;
    if (t < 0.0f || t > maxT) return false;
    hit.t = t;
    hit.normal = Vector3::Cross(e1, e2).normalized();
    return true;
}

bool RaySoup(Vector3 o, Vector3 d, const TriangleSoup& soup, float maxT, ShapeHit& hit) {
    bool any = false;
    ShapeHit best, h;
    for (const auto& tri : soup.triangles) {
        // Later triangles are searched only up to the nearest hit so far.
        float reach = any ? best.t : maxT;
        Keep(RayTriangle(o, d, soup.vertices[static_cast<size_t>(tri[0])],
                         soup.vertices[static_cast<size_t>(tri[1])],
                         soup.vertices[static_cast<size_t>(tri[2])], reach, h),
             h, any, best);
    }
    if (any) hit = best;
    return any;
}

bool SweepBox(Vector3 o, Vector3 d, Vector3 half, float R, float maxT, ShapeHit& hit) {
    if (SqrDistanceToBox(o, half) < R * R) return false;
    // The box grown by a sphere: three boxes grown along one axis each, plus a capsule on
    // every edge (their end caps round the corners).
    bool any = false;
    ShapeHit best, h;
    for (int i = 0; i < 3; ++i) {
        // Covers the flat faces, moved out by R along axis i only.
        Keep(RayBox(o, d, half + AxisVector(i, R), maxT, h), h, any, best);
        int j = (i + 1) % 3, k = (i + 2) % 3;
        for (int sj = -1; sj <= 1; sj += 2)
            for (int sk = -1; sk <= 1; sk += 2) {
                // The four edges parallel to axis i run through the sign combinations of the other
                // two axes, which makes twelve capsules over the three passes.
                Vector3 base = AxisVector(j, sj * Axis(half, j)) + AxisVector(k, sk * Axis(half, k));
                Vector3 a = base - AxisVector(i, Axis(half, i)), b = base + AxisVector(i, Axis(half, i));
                Keep(RayCapsule(o, d, a, b, R, maxT, h), h, any, best);
            }
    }
    if (any) hit = best;
    return any;
}

bool SweepTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c, float R, float maxT,
                   ShapeHit& hit) {
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    if (n.sqrMagnitude() < 0.5f || Vector3::Dot(d, n) >= 0.0f)
        return false;  // degenerate or seen from behind
    if ((ClosestPointOnTriangle(o, a, b, c) - o).sqrMagnitude() < R * R) return false;
    bool any = false;
    ShapeHit best, h;
    // The sphere touches the flat face when its centre is R in front of it, so the ray is cast at
    // a shifted copy. The edge capsules below add the rounded border and corners.
    Vector3 lift = n * R;
    Keep(RayTriangle(o, d, a + lift, b + lift, c + lift, maxT, h), h, any, best);
    Keep(RayCapsule(o, d, a, b, R, maxT, h), h, any, best);
    Keep(RayCapsule(o, d, b, c, R, maxT, h), h, any, best);
    Keep(RayCapsule(o, d, c, a, R, maxT, h), h, any, best);
    if (any) hit = best;
    return any;
}

bool SweepSoup(Vector3 o, Vector3 d, const TriangleSoup& soup, bool closed, float R, float maxT,
               ShapeHit& hit) {
    // The distance test below sees only the surface, so a start more than R inside a closed hull
    // needs its own check.
    if (closed && InsideHull(o, soup)) return false;
    // Checked for the whole set before any sweep, so overlapping one triangle at the start stops
    // the search instead of reporting a hit on another.
    if (SqrDistanceToSoup(o, soup) < R * R) return false;
    bool any = false;
    ShapeHit best, h;
    for (const auto& tri : soup.triangles) {
        float reach = any ? best.t : maxT;
        Keep(SweepTriangle(o, d, soup.vertices[static_cast<size_t>(tri[0])],
                           soup.vertices[static_cast<size_t>(tri[1])],
                           soup.vertices[static_cast<size_t>(tri[2])], R, reach, h),
             h, any, best);
    }
    if (any) hit = best;
    return any;
}

Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A segment this short is treated as the point a, avoiding a division by almost zero.
    if (len2 < 1e-20f) return a;
    float t = mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * t;
}

// The closest point of a triangle, by the Voronoi region of p.
Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    // Behind a along both edges, the corner itself is nearest. The tests for b and c follow the
    // same idea.
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // vc at or below zero puts p outside edge ab, and d1 / (d1 - d3) is the fraction along it. For
    // a = (0, 0, 0), b = (4, 0, 0), c = (0, 4, 0) and p = (1, -2, 0), d1 is 4 and d3 is -12, so
    // the result is a quarter of the way, (1, 0, 0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // No corner or edge claimed p, so its projection lies inside the triangle, and va, vb and vc
    // divided by their sum are its weights.
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

float SqrDistanceToBox(Vector3 p, Vector3 half) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float v = Axis(p, i), h = Axis(half, i);
        // Only the part beyond the faces counts, so a point inside gives 0. For p = (3, 0, 2) and
        // half extents of 1 the excesses are 2, 0 and 1, making 5.
        float excess = v < -h ? -h - v : (v > h ? v - h : 0.0f);
        sum += excess * excess;
    }
    return sum;
}

// Expects convex triangles wound outwards, as HullOf makes them. A point is inside when it is in
// front of none, and one on a face counts as inside.
bool InsideHull(Vector3 p, const TriangleSoup& soup) {
    if (soup.triangles.empty()) return false;
    for (const auto& tri : soup.triangles) {
        Vector3 a = soup.vertices[static_cast<size_t>(tri[0])];
        Vector3 n = Vector3::Cross(soup.vertices[static_cast<size_t>(tri[1])] - a,
                                   soup.vertices[static_cast<size_t>(tri[2])] - a);
        if (Vector3::Dot(p - a, n) > 0.0f) return false;
    }
    return true;
}

float SqrDistanceToSoup(Vector3 p, const TriangleSoup& soup) {
    // An empty set leaves the distance infinite, so callers comparing it with a finite squared
    // radius find no contact.
    float best = std::numeric_limits<float>::infinity();
    for (const auto& tri : soup.triangles) {
        Vector3 q = ClosestPointOnTriangle(p, soup.vertices[static_cast<size_t>(tri[0])],
                                           soup.vertices[static_cast<size_t>(tri[1])],
                                           soup.vertices[static_cast<size_t>(tri[2])]);
        best = std::min(best, (q - p).sqrMagnitude());
    }
    return best;
}

}  // namespace ko::physics_detail
