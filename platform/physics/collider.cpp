/*
 * Registers colliders with the physics world while they are enabled, and describes each shape as a
 * plain geometry value. World bounds and the owning body come from the physics entry when there is
 * one, and are worked out from the component and its transform otherwise.
 */
#include "platform/physics/collider.h"

#include <cmath>
#include <limits>

#include "platform/physics/detail/world_impl.h"
#include "platform/physics/physics_world.h"

namespace ko {

void Collider::OnEnable() {
    Engine::Current().GetSystem<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    // Looks the world up without assuming it exists, so disabling does nothing when there is none.
    if (PhysicsWorld* world = Engine::Current().FindSystem<PhysicsWorld>()) world->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Once registered, the entry decides, even when its answer is no body; the parent search
    // serves only colliders without an entry.
    if (entry_) return entry_->body ? entry_->body->rb : nullptr;
    return gameObject().GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    Vector3 scale = transform().lossyScale();
    physics_detail::Pose pose = ShapePose(*this, scale);
    Vector3 lo, hi;
    // The built shape's extents count only while geometry and scale still match the component;
    // after a change they are computed afresh.
    if (entry_ && entry_->built.valid() && entry_->geometry == geometry() && entry_->scale == scale) {
        lo = entry_->built.localMin;
        hi = entry_->built.localMax;
    } else if (!physics_detail::ShapeBounds(geometry(), scale, lo, hi)) {
        return {pose.position, Vector3()};
    }
    Bounds b{pose.ToWorld(lo), Vector3()};
    // Corner 0 seeds the box; bits 1, 2 and 4 pick hi for x, y and z, so corner 5 is (hi.x, lo.y,
    // hi.z). A rotated pose needs all eight.
    for (int corner = 1; corner < 8; ++corner)
        b.Encapsulate(
            pose.ToWorld({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
    return b;
}

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderShapeKind::Box;
    g.size = size;
    return g;
}

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderShapeKind::Sphere;
    g.radius = radius;
    return g;
}

ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderShapeKind::Capsule;
    g.radius = radius;
    g.height = height;
    g.direction = direction;
    return g;
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = std::move(vertices);
    mesh->triangles = std::move(triangles);
    mesh_ = std::move(mesh);
}

void MeshCollider::SetConvexPoints(std::vector<Vector3> points) {
    SetMesh(std::move(points), {});
    // Set here because the points come without triangles; SetMesh itself leaves this flag as it
    // was.
    convex = true;
}

ColliderGeometry MeshCollider::geometry() const {
    ColliderGeometry g;
    g.kind = convex ? ColliderShapeKind::ConvexHull : ColliderShapeKind::TriangleMesh;
    g.mesh = mesh_;
    return g;
}

}  // namespace ko
