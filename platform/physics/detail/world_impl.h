#pragma once
// Internal to platform/physics: the Bullet side of the physics world and the records that
// tie colliders and bodies to it. Split over physics_world.cpp (joining, syncing, stepping),
// world_queries.cpp and world_contacts.cpp.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/physics/detail/capsule_box_contact.h"
#include "platform/physics/detail/pose_stamp.h"
#include "platform/physics/detail/shape_builder.h"
#include "platform/physics/physics_world.h"

namespace ko {

struct PhysicsBodyEntry;

struct PhysicsColliderEntry {
    Collider* collider = nullptr;
    uint64_t id = 0;
    PhysicsBodyEntry* body = nullptr;  // the body it moves with, if any

    // What the Bullet side was built from.
    ColliderGeometry geometry;
    bool trigger = false;
    bool forcedConvex = false;
    Vector3 center;
    Vector3 scale{1, 1, 1};
    int layer = 0;
    physics_detail::BuiltShape built;  // not valid: no volume, left out of the world

    // Own Bullet object: static colliders, colliders moved by code, and all triggers. Solid
    // colliders of a body are children of its compound shape instead.
    std::unique_ptr<btCollisionObject> object;
    int childIndex = -1;

    physics_detail::Pose pose;           // world pose of the shape's frame, as last synced
    Vector3 poseScale;                   // the transform's lossy scale, as last synced
    physics_detail::PoseStamp poseFrom;  // the transforms pose and poseScale were computed from
    Vector3 poseCenter;                  // and the centre
    physics_detail::Pose childPoseFor;   // pose when its child transform in the body was last set
    // Moving-collider detection, at fixed steps only.
    physics_detail::Pose stepPose;
    Vector3 stepScale;
    bool stepped = false;
    bool moving = false;
    bool posedSinceStep = false;  // pose written since stepPose was taken
};

struct PhysicsBodyEntry {
    Rigidbody* rb = nullptr;
    uint64_t id = 0;
    std::vector<PhysicsColliderEntry*> members;  // every collider that moves with it
    std::vector<PhysicsColliderEntry*> solids;   // the compound's children, in order
    bool shapeDirty = true;

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // a body with no solid collider
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;

    // Settings as applied to Bullet.
    bool kinematic = false;
    float mass = 1.0f;
    float drag = 0.0f, angularDrag = 0.0f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool useGravity = true;
    int layer = 0;

    physics_detail::Pose written;  // the transform pose after the last write-back
    bool hasWritten = false;
    physics_detail::Pose now;           // the transform's pose as last read
    physics_detail::PoseStamp nowFrom;  // the transforms it was read from
    physics_detail::Pose childrenFor;   // `now` when the children's transforms were last set
    bool childrenSet = false;           // since the compound was built
};

// Contacts between two colliders, keyed by their ids (smaller first).
struct ContactKey {
    uint64_t a = 0, b = 0;
    friend auto operator<=>(const ContactKey&, const ContactKey&) = default;
};
struct ContactPair {
    Ref<Collider> a, b;
    bool gone = false;  // a side left the world while the step's notes went out
};
// A contact found in a step's scan, before it is kept: plain pointers, valid until the notes
// go out.
struct ContactFound {
    ContactKey key;
    Collider* a;
    Collider* b;
};

// Honours the layer collision matrix for Bullet's own contacts.
class LayerDispatcher : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration* config, const std::array<uint32_t, 32>* ignore)
        : btCollisionDispatcher(config), ignore_(ignore) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    const std::array<uint32_t, 32>* ignore_;
};

// Bullet object user data: which record an object belongs to.
enum class ObjectKind : int { Collider = 1, Body = 2 };

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    std::array<uint32_t, 32> ignore{};  // bit b of row a: layers a and b do not meet
    btDefaultCollisionConfiguration config;
    // Outlive the dispatcher: capsule-box, box-capsule, compound-box, box-compound.
    physics_detail::CapsuleBoxCreateFunc capsuleBox, boxCapsule, compoundBox, boxCompound;
    LayerDispatcher dispatcher{&config, &ignore};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<PhysicsColliderEntry>> colliders;
    std::vector<std::unique_ptr<PhysicsBodyEntry>> bodies;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    uint64_t nextId = 1;
    float stepDt = 0.02f;

    // The contacts of the last step, sorted by key (a step finds a few dozen; no tree needed).
    using Contacts = std::vector<std::pair<ContactKey, ContactPair>>;
    Contacts triggerPairs;
    Contacts collisionPairs;
    // Exits owed to the other side of a trigger contact whose collider left the world.
    std::vector<ContactPair> pendingExits;
    // While a step's notes go out, contacts of a collider that leaves are marked, not erased:
    // the notes still to come point into the lists.
    bool delivering = false;
    // Scratch kept across steps.
    std::vector<ContactFound> found;
    std::vector<btCollisionObject*> candidates;

    bool Ignored(int layerA, int layerB) const;

    // --- joining and leaving (physics_world.cpp)
    PhysicsColliderEntry* AddCollider(Collider& c);
    void RemoveCollider(PhysicsColliderEntry& e);
    PhysicsBodyEntry* AddBody(Rigidbody& rb);
    void RemoveBody(PhysicsBodyEntry& b);
    void AttachToBody(PhysicsColliderEntry& e, PhysicsBodyEntry* b);
    void InsertOwnObject(PhysicsColliderEntry& e);
    void RemoveOwnObject(PhysicsColliderEntry& e);
    void RebuildBody(PhysicsBodyEntry& b);
    void WakeBodiesNear(const btCollisionObject& obj);

    // --- syncing (physics_world.cpp)
    // Rebuilds shapes whose settings changed and pushes moved transforms into Bullet.
    void SyncCollider(PhysicsColliderEntry& e, bool atStep);
    void SyncBody(PhysicsBodyEntry& b, bool atStep);
    void SyncAll(bool atStep, uint32_t layerMask);
    void ApplyBodySettings(PhysicsBodyEntry& b);
    void ApplyPending(PhysicsBodyEntry& b);
    void WriteBack(PhysicsBodyEntry& b);
    void Step(float dt);

    // --- contacts (world_contacts.cpp)
    void ForgetContacts(PhysicsColliderEntry& e);
    void ReportContacts();

    // --- helpers
    static PhysicsColliderEntry* ColliderOf(const btCollisionObject* obj);
    static PhysicsBodyEntry* BodyOf(const btCollisionObject* obj);
};

// Reaches the physics-only parts of the components.
struct PhysicsAccess {
    static PhysicsColliderEntry*& Entry(Collider& c) { return c.entry_; }
    static PhysicsColliderEntry* Entry(const Collider& c) { return c.entry_; }
    static PhysicsBodyEntry*& Entry(Rigidbody& rb) { return rb.entry_; }
    static PhysicsBodyEntry* Entry(const Rigidbody& rb) { return rb.entry_; }
    static auto& Pending(Rigidbody& rb) { return rb.pending_; }
    static Vector3& Velocity(Rigidbody& rb) { return rb.velocity_; }
    static Vector3& AngularVelocity(Rigidbody& rb) { return rb.angularVelocity_; }
};

// The pose of a collider's shape frame: its object's pose moved by the scaled centre.
physics_detail::Pose ShapePose(const Collider& c, Vector3 scale);

}  // namespace ko
