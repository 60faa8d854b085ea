#pragma once
// Internal to platform/physics: turns a collider's geometry and scale into a Bullet shape
// plus the exact geometry that ray, sweep and overlap queries use.
#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/detail/shape_math.h"

namespace ko::physics_detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}
inline Pose FromBt(const btTransform& t) {
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

struct BuiltShape {
    // As simulated and queried: a concave mesh forced convex becomes a hull.
    ColliderShapeKind kind = ColliderShapeKind::Box;
    Vector3 halfExtents;                        // box
    float radius = 0.0f;                        // sphere, capsule
    Vector3 segmentA, segmentB;                 // capsule axis ends
    TriangleSoup hull;                          // convex hull, faces out
    std::shared_ptr<const CollisionMesh> mesh;  // triangle mesh (validated)
    Vector3 meshScale{1, 1, 1};
    Vector3 localMin, localMax;  // bounds in the shape's frame

    // Declared so that the shape goes before what it points into.
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
    std::unique_ptr<btCollisionShape> shape;

    bool valid() const { return shape != nullptr; }
};

// An empty result (no volume: zero scale, no mesh, bad indices) leaves the collider out of
// the world.
BuiltShape BuildShape(const ColliderGeometry& geometry, Vector3 scale, bool forceConvex);

// The localMin and localMax that BuildShape(geometry, scale, false) would give, without
// building a hull for them; false where it would give no shape.
bool ShapeBounds(const ColliderGeometry& geometry, Vector3 scale, Vector3& lo, Vector3& hi);

// Exact queries in the shape's frame.
bool RayShape(const BuiltShape& s, Vector3 o, Vector3 d, float maxT, ShapeHit& hit);
bool SweepShape(const BuiltShape& s, Vector3 o, Vector3 d, float radius, float maxT, ShapeHit& hit);
bool SphereTouchesShape(const BuiltShape& s, Vector3 c, float radius);

}  // namespace ko::physics_detail
