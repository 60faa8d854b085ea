#pragma once
// Exact ray, swept-sphere and overlap tests against shapes in their own frame. Rays enter
// through front faces only: a ray that starts inside a shape misses it, and so does a swept
// sphere that starts touching it. `d` need not be unit length; t is in units of d.
#include <array>
#include <vector>

#include "platform/engine/math.h"

namespace ko::physics_detail {

struct Pose {
    Vector3 position;
    Quaternion rotation;

    Vector3 ToLocal(Vector3 p) const { return Quaternion::Inverse(rotation) * (p - position); }
    Vector3 ToLocalDirection(Vector3 d) const { return Quaternion::Inverse(rotation) * d; }
    Vector3 ToWorld(Vector3 p) const { return position + rotation * p; }
    Vector3 ToWorldDirection(Vector3 d) const { return rotation * d; }
    friend bool operator==(const Pose&, const Pose&) = default;
};

struct ShapeHit {
    float t = 0.0f;
    Vector3 normal;  // local frame, unit length
};

// Triangles wound so that Cross(b - a, c - a) faces out.
struct TriangleSoup {
    std::vector<Vector3> vertices;
    std::vector<std::array<int, 3>> triangles;
};

bool RayBox(Vector3 o, Vector3 d, Vector3 half, float maxT, ShapeHit& hit);
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float maxT, ShapeHit& hit);
// Capsule around the segment a-b.
bool RayCapsule(Vector3 o, Vector3 d, Vector3 a, Vector3 b, float r, float maxT, ShapeHit& hit);
bool RayTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c, float maxT, ShapeHit& hit);
bool RaySoup(Vector3 o, Vector3 d, const TriangleSoup& soup, float maxT, ShapeHit& hit);

// A sphere of radius R swept from o along d.
bool SweepBox(Vector3 o, Vector3 d, Vector3 half, float R, float maxT, ShapeHit& hit);
bool SweepTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c, float R, float maxT, ShapeHit& hit);
bool SweepSoup(Vector3 o, Vector3 d, const TriangleSoup& soup, bool closed, float R, float maxT,
               ShapeHit& hit);

Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b);
Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c);
float SqrDistanceToBox(Vector3 p, Vector3 half);
// Inside a closed soup (a convex hull): behind every face.
bool InsideHull(Vector3 p, const TriangleSoup& soup);
float SqrDistanceToSoup(Vector3 p, const TriangleSoup& soup);

}  // namespace ko::physics_detail
