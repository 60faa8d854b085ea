#pragma once
// Collision shapes on scene objects. A collider takes part in the physics while it is enabled
// and its object is active. Without a Rigidbody on its object or a parent it is static; code
// or a tween may still move it, which makes it a moving collider for trigger contacts.
//
// Shapes are sized in the object's local frame and scaled by the transform's lossy scale
// (a sphere by the largest scale component, a capsule's radius by the larger of its two
// cross axes). A collider scaled to zero on any axis has no volume and meets nothing.
// Fields may be changed at any time; the physics picks the change up before the next
// step or query.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"

namespace ko {

class Rigidbody;
struct PhysicsColliderEntry;  // the physics world's record of a registered collider

// Triangles of a mesh collider. The front of a triangle (a, b, c) is the side that
// Vector3::Cross(b - a, c - a) points to: clockwise seen from the front, as meshes are wound.
// A convex collider uses only the vertices (their hull), so a bare point list will do.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> triangles;  // three vertex indices per triangle (as in a render Mesh)
};

enum class ColliderShapeKind : uint8_t { Box = 0, Sphere = 1, Capsule = 2, ConvexHull = 3, TriangleMesh = 4 };

// A collider's geometry before scaling, in its own frame (centred on `center`).
struct ColliderGeometry {
    ColliderShapeKind kind = ColliderShapeKind::Box;
    Vector3 size{1, 1, 1};                      // box
    float radius = 0.5f;                        // sphere, capsule
    float height = 2.0f;                        // capsule, end to end
    int direction = 1;                          // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const CollisionMesh> mesh;  // hull, triangle mesh

    friend bool operator==(const ColliderGeometry&, const ColliderGeometry&) = default;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;  // offset of the shape in the object's local frame
    float friction = 0.6f;
    float bounciness = 0.0f;

    virtual ColliderGeometry geometry() const = 0;

    // The body this collider moves with: the Rigidbody on its object or the nearest parent.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as it stands now.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsAccess;
    PhysicsColliderEntry* entry_ = nullptr;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vector3 size_) : size(size_) {}
    Vector3 size{1, 1, 1};
    ColliderGeometry geometry() const override;
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius_) : radius(radius_) {}
    float radius = 0.5f;
    ColliderGeometry geometry() const override;
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius_, float height_) : radius(radius_), height(height_) {}
    float radius = 0.5f;
    float height = 2.0f;  // end to end, at least twice the radius
    int direction = 1;    // axis: 0 x, 1 y, 2 z
    ColliderGeometry geometry() const override;
};

// A triangle mesh, or with `convex` the convex hull of the mesh's vertices. A concave mesh
// on a body that is not kinematic is simulated and queried as its hull.
class MeshCollider : public Collider {
public:
    bool convex = false;

    void SetMesh(std::shared_ptr<const CollisionMesh> mesh) { mesh_ = std::move(mesh); }
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles);
    // The hull of these points (fracture fragments are made this way).
    void SetConvexPoints(std::vector<Vector3> points);
    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }

    ColliderGeometry geometry() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace ko
