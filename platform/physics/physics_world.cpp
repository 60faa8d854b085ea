/*
 * Keeps a Bullet dynamics world in step with the engine's colliders and rigid bodies. Each one
 * that joins gets a heap record, which its component points to until it leaves. Solid colliders
 * under a body become children of that body's compound shape, while triggers and colliders without
 * a body use a Bullet object of their own. A fixed step pushes changes into Bullet, colliders
 * before bodies, then simulates, writes poses and velocities back and reports contacts. Collider
 * records own the shapes that compounds and objects point at, so a shape must outlive its last
 * user.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <LinearMath/btPoolAllocator.h>

#include "platform/physics/detail/world_impl.h"

namespace ko {

using physics_detail::FromBt;
using physics_detail::Pose;
using physics_detail::ToBt;

namespace {

// A kinematic body that jumps further than this in one step was teleported, not moved.
constexpr float kTeleportDistance = 2.0f;

// A trigger keeps the static or kinematic flag and adds CF_NO_CONTACT_RESPONSE, so the solver
// never pushes anything with it.
int CollisionFlagsFor(bool trigger, bool moving) {
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    return flags;
}

// Bullet scales velocity by (1 - damping)^dt, so this value gives a decay of exp(-perSecond * dt)
// whatever the step length. A drag of 1 becomes 0.632, and a 0.02 s step then keeps exp(-0.02),
// about 98%, of the speed. Negative drag counts as none.
float DampingFor(float perSecond) {
    return 1.0f - std::exp(-std::max(0.0f, perSecond));
}

Pose ObjectPose(const Transform& t) {
    return {t.position(), t.rotation()};
}

// The nearest registered body on the object or its parents.
PhysicsBodyEntry* BodyAbove(const Collider& c) {
    // Starts at the collider's own object. A Rigidbody without a record is passed over, so the
    // result depends on what has joined so far, and AddBody and RemoveBody must set or clear the
    // record pointer before they search.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (PhysicsBodyEntry* b = PhysicsAccess::Entry(*rb)) return b;
    return nullptr;
}

// Tells RemoveBody which colliders need no new home because their own removal is due.
bool Leaving(const Collider& c) {
    return c.gameObject().isDestroyed() || !c.isActiveAndEnabled();
}

// Wakes only objects tagged as bodies; returning true keeps the broadphase walk going to the next
// proxy.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (PhysicsWorld::Impl::BodyOf(obj)) obj->activate(true);
        return true;
    }
};

}  // namespace

// The centre is scaled per axis before it is rotated. For an unrotated object at (5, 0, 0) with
// scale 2, a centre of (0, 1, 0) puts the shape at (5, 2, 0).
Pose ShapePose(const Collider& c, Vector3 scale) {
    const Transform& t = c.transform();
    Quaternion r = t.rotation();
    return {t.position() + r * Vector3::Scale(c.center, scale), r};
}

// Layers travel in user index 2, so whoever changes a layer must update that index too. One lookup
// is enough because IgnoreLayerCollision writes both rows of the matrix.
bool LayerDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    auto la = static_cast<size_t>(a->getUserIndex2() & 31);
    auto lb = static_cast<uint32_t>(b->getUserIndex2() & 31);
    return ((*ignore_)[la] >> lb & 1u) == 0;
}

// --- Impl: set-up ----------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
    // A figure on a floor is the commonest contact: an exact test instead of the general one.
    if (physics_detail::CapsuleBoxCreateFunc::AlgorithmSize() <=
        config.getCollisionAlgorithmPool()->getElementSize()) {
        // The dispatcher takes algorithms from a pool of fixed-size slots, hence the size test
        // above: one larger than a slot would not fit. The swapped pair serves the same tests with
        // the two objects in the opposite order.
        boxCapsule.m_swapped = boxCompound.m_swapped = true;
        // Asked of the configuration, which goes on returning Bullet's own function whatever is
        // registered with the dispatcher.
        compoundBox.general =
            config.getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
        boxCompound.general =
            config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE);
        dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule);
        // Both orders are replaced or neither, so a compound and a box get the same treatment
        // whichever comes first.
        if (compoundBox.general && boxCompound.general) {
            dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                                   &compoundBox);
            dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE,
                                                   &boxCompound);
        }
    }
    world.setGravity(ToBt(gravity));
    world.setForceUpdateAllAabbs(false);  // static colliders are updated when they move
}

// The records are declared after the world and so are destroyed before it. Their objects have to
// leave it first, or it would hold pointers to freed memory. Clearing the component pointers keeps
// components that outlive the world from reaching dead records.
PhysicsWorld::Impl::~Impl() {
    for (auto& e : colliders) {
        if (e->object && e->object->getBroadphaseHandle()) world.removeCollisionObject(e->object.get());
        PhysicsAccess::Entry(*e->collider) = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->body.get());
        PhysicsAccess::Entry(*b->rb) = nullptr;
    }
}

// The user pointer is untyped, so the tag in the user index decides the cast. An object that was
// never tagged has index -1 and gives null.
PhysicsColliderEntry* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* obj) {
    if (!obj || obj->getUserIndex() != static_cast<int>(ObjectKind::Collider)) return nullptr;
    return static_cast<PhysicsColliderEntry*>(obj->getUserPointer());
}

PhysicsBodyEntry* PhysicsWorld::Impl::BodyOf(const btCollisionObject* obj) {
    if (!obj || obj->getUserIndex() != static_cast<int>(ObjectKind::Body)) return nullptr;
    return static_cast<PhysicsBodyEntry*>(obj->getUserPointer());
}

bool PhysicsWorld::Impl::Ignored(int layerA, int layerB) const {
    return (ignore[static_cast<size_t>(layerA & 31)] >> (layerB & 31) & 1u) != 0;
}

// --- Impl: joining and leaving ---------------------------------------------------------

PhysicsColliderEntry* PhysicsWorld::Impl::AddCollider(Collider& c) {
    auto owned = std::make_unique<PhysicsColliderEntry>();
    PhysicsColliderEntry& e = *owned;
    e.collider = &c;
    e.id = nextId++;
    e.layer = c.gameObject().layer & 31;
    e.scale = c.transform().lossyScale();
    e.geometry = c.geometry();
    e.trigger = c.isTrigger;
    e.center = c.center;
    // Moving the owner into the list does not move the record itself, so `e` and the pointers
    // taken to it stay valid when the vector grows.
    colliders.push_back(std::move(owned));
    PhysicsAccess::Entry(c) = &e;
    e.body = BodyAbove(c);
    // Bullet's triangle mesh shapes cannot be simulated as moving dynamic bodies, so a mesh under
    // a non-kinematic body is built as a hull. SyncCollider applies the same rule when the body or
    // its kinematic setting changes.
    e.forcedConvex = e.body && !e.body->rb->isKinematic && e.geometry.kind == ColliderShapeKind::TriangleMesh;
    e.built = physics_detail::BuildShape(e.geometry, e.scale, e.forcedConvex);
    // Needed before the collider is placed: both InsertOwnObject and RebuildBody read this pose.
    e.pose = ShapePose(c, e.scale);
    if (e.body) {
        e.body->members.push_back(&e);
        // A trigger on a body still needs its own object, since RebuildBody leaves triggers out of
        // the compound.
        if (e.trigger) InsertOwnObject(e);
        RebuildBody(*e.body);
    } else {
        InsertOwnObject(e);
    }
    return &e;
}

// Contacts are forgotten while the record and its component pointer are still intact. The record
// is destroyed on return, so the caller's reference is dead afterwards.
void PhysicsWorld::Impl::RemoveCollider(PhysicsColliderEntry& e) {
    ForgetContacts(e);
    RemoveOwnObject(e);
    PhysicsAccess::Entry(*e.collider) = nullptr;
    PhysicsBodyEntry* body = e.body;
    if (body) {
        auto& m = body->members;
        m.erase(std::remove(m.begin(), m.end(), &e), m.end());
        e.body = nullptr;
    }
    // The body lets go of the shape before the shape is freed.
    auto it = std::find_if(colliders.begin(), colliders.end(), [&](const auto& p) { return p.get() == &e; });
    std::unique_ptr<PhysicsColliderEntry> doomed = std::move(*it);
    colliders.erase(it);
    // The collider is already out of `members`, so the new compound is made without it.
    if (body) RebuildBody(*body);
}

PhysicsBodyEntry* PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
    auto owned = std::make_unique<PhysicsBodyEntry>();
    PhysicsBodyEntry& b = *owned;
    b.rb = &rb;
    b.id = nextId++;
    b.motion = std::make_unique<btDefaultMotionState>();
    bodies.push_back(std::move(owned));
    PhysicsAccess::Entry(rb) = &b;
    // Colliders may have joined before their body. Only those whose nearest body is now this one
    // are taken, possibly from a body further up; those below a nested body stay with it. One
    // rebuild afterwards covers them all.
    for (auto& e : colliders)
        if (BodyAbove(*e->collider) == &b) AttachToBody(*e, &b);
    RebuildBody(b);
    return &b;
}

void PhysicsWorld::Impl::RemoveBody(PhysicsBodyEntry& b) {
    if (b.inWorld) {
        // Has to come before the removal and the clean-up below, as it finds the neighbours from
        // this body's shape and pose.
        WakeBodiesNear(*b.body);
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    // Cleared before the search below, otherwise BodyAbove would find this same body again.
    PhysicsAccess::Entry(*b.rb) = nullptr;
    std::vector<PhysicsColliderEntry*> members = std::move(b.members);
    b.members.clear();
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.get() == &b; });
    std::unique_ptr<PhysicsBodyEntry> doomed = std::move(*it);
    bodies.erase(it);
    // Colliders that stay behind move to a body further up, or become static.
    for (PhysicsColliderEntry* e : members) {
        // Reset by hand so that AttachToBody does not try to take the collider out of, and
        // rebuild, the body that is being removed.
        e->body = nullptr;
        e->childIndex = -1;
        if (Leaving(*e->collider)) continue;  // about to go themselves
        if (PhysicsBodyEntry* above = BodyAbove(*e->collider)) {
            AttachToBody(*e, above);
            RebuildBody(*above);
        } else {
            // With no dynamic body to carry it, a mesh that was forced into a hull can be a
            // concave mesh again.
            e->forcedConvex = false;
            e->built = physics_detail::BuildShape(e->geometry, e->scale, false);
            InsertOwnObject(*e);
        }
    }
}

// The old body is rebuilt at once so that its compound drops the shape. The new one is only marked
// dirty: the callers rebuild it themselves, which lets AddBody attach many colliders for the price
// of one rebuild. A trigger keeps its object in the world.
void PhysicsWorld::Impl::AttachToBody(PhysicsColliderEntry& e, PhysicsBodyEntry* b) {
    if (e.body == b) return;
    if (e.body) {
        auto& m = e.body->members;
        m.erase(std::remove(m.begin(), m.end(), &e), m.end());
        RebuildBody(*e.body);
    }
    if (!e.trigger) RemoveOwnObject(e);
    e.body = b;
    b->members.push_back(&e);
    b->shapeDirty = true;
}

// Also used to re-insert an object whose flags or shape changed. A collider without volume has no
// shape and is left out of Bullet altogether.
void PhysicsWorld::Impl::InsertOwnObject(PhysicsColliderEntry& e) {
    if (!e.built.valid()) return;
    if (!e.object) e.object = std::make_unique<btCollisionObject>();
    btCollisionObject& obj = *e.object;
    // An object may be listed in the world only once, and its filter group and mask are fixed when
    // it is added, so it leaves before it is added again.
    if (obj.getBroadphaseHandle()) world.removeCollisionObject(&obj);
    // A collider on a body counts as moving even while the body rests. It becomes kinematic and is
    // kept from going to sleep.
    bool moving = e.moving || e.body != nullptr;
    obj.setCollisionShape(e.built.shape.get());
    obj.setWorldTransform(ToBt(e.pose));
    obj.setUserPointer(&e);
    obj.setUserIndex(static_cast<int>(ObjectKind::Collider));
    obj.setUserIndex2(e.layer);
    obj.setCollisionFlags(CollisionFlagsFor(e.trigger, moving));
    obj.setFriction(e.collider->friction);
    obj.setRestitution(e.collider->bounciness);
    // A static object sleeps, as Bullet's own static bodies do: a body that fell asleep on it
    // then costs no contact test, and its bounds are refreshed only when it moves (SyncCollider).
    obj.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // The mask of the solid branch leaves out StaticFilter. Kinematic bodies join that group too,
    // so they and static colliders make no pairs among themselves.
    if (e.trigger)  // triggers make no pairs in Bullet; their contacts are found by us
        world.addCollisionObject(&obj, btBroadphaseProxy::SensorTrigger, 0);
    else
        world.addCollisionObject(&obj, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    if (!e.trigger) WakeBodiesNear(obj);
}

// The object is only taken out of the world, not freed, so InsertOwnObject can use it again. Does
// nothing if it is not in the world.
void PhysicsWorld::Impl::RemoveOwnObject(PhysicsColliderEntry& e) {
    if (!e.object || !e.object->getBroadphaseHandle()) return;
    if (!e.trigger) WakeBodiesNear(*e.object);  // whatever rested on it falls
    world.removeCollisionObject(e.object.get());
}

// The shape and transform must still be those of the place to be woken, so callers use this before
// a removal and after a move. The margin catches bodies that merely touch: bounds of -0.5..0.5 are
// searched as -0.6..0.6.
void PhysicsWorld::Impl::WakeBodiesNear(const btCollisionObject& obj) {
    if (!obj.getCollisionShape()) return;
    btVector3 lo, hi;
    obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
    btVector3 grow(0.1f, 0.1f, 0.1f);
    WakeCallback wake;
    broadphase.aabbTest(lo - grow, hi + grow, wake);
}

// Makes a new compound from `members` and puts the body back into the world with the mass, flags,
// layer and filters of the moment. The btRigidBody is reused, so a body that stays dynamic keeps
// its velocity through a rebuild. The pose comes from the transform, not from Bullet.
void PhysicsWorld::Impl::RebuildBody(PhysicsBodyEntry& b) {
    Rigidbody& rb = *b.rb;
    if (b.inWorld) {
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    Pose bodyPose = ObjectPose(rb.transform());
    b.solids.clear();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
    for (PhysicsColliderEntry* e : b.members) {
        e->childIndex = -1;
        if (e->trigger || !e->built.valid()) continue;
        // The collider's world pose expressed in the body's frame: with an unrotated body at (1,
        // 0, 0), a shape at (1, 1, 0) becomes a child at (0, 1, 0).
        Pose local{bodyPose.ToLocal(e->pose.position),
                   Quaternion::Inverse(bodyPose.rotation) * e->pose.rotation};
        // Valid because `solids` and the compound's children are appended together; SyncBody
        // relies on the two indices being equal.
        e->childIndex = static_cast<int>(b.solids.size());
        compound->addChildShape(ToBt(local), e->built.shape.get());
        b.solids.push_back(e);
    }
    bool wasKinematic = b.kinematic;
    b.kinematic = rb.isKinematic;
    // Bullet reads a mass of 0 as immovable, so a dynamic body never gets less than 1e-6, while a
    // kinematic one is given exactly 0.
    b.mass = std::max(rb.mass, 1e-6f);
    float mass = b.kinematic ? 0.0f : b.mass;
    btCollisionShape* shape = compound.get();
    // Bullet needs some shape even for a body without solid colliders. The tiny sphere also
    // supplies its inertia, and the body is later added with an empty group and mask so that it
    // touches nothing.
    if (b.solids.empty()) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.01f);
        shape = b.placeholder.get();
    }
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        const btTransform& first =
            compound->getNumChildShapes() ? compound->getChildTransform(0) : btTransform::getIdentity();
        // A compound estimates inertia from its bounding box. For a ball of radius 1 and mass 1
        // that gives about 0.67 where the sphere's own value is 0.4. The shortcut holds only for a
        // child with practically no offset or rotation.
        bool single = b.solids.size() == 1 && first.getOrigin().length2() < 1e-10f &&
                      first.getRotation().getAngle() < 1e-5f;
        // One centred shape keeps its own inertia (a ball rolls like a ball).
        (single ? b.solids[0]->built.shape.get() : shape)->calculateLocalInertia(mass, inertia);
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(static_cast<int>(ObjectKind::Body));
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    b.compound = std::move(compound);  // after the body points at the new one
    b.childrenSet = false;
    btRigidBody& body = *b.body;
    // Without this flag Bullet would give the body the world's gravity on joining, overriding the
    // value that ApplyBodySettings sets from useGravity.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // In each step Bullet reads a kinematic body's target pose from its motion state. A dynamic
    // body has none, and WriteBack takes its pose straight from the body.
    body.setMotionState(b.kinematic ? b.motion.get() : nullptr);
    btTransform t = ToBt(bodyPose);
    // All three transforms are set alike, so a kinematic body gets no velocity from the difference
    // between an old and a new pose.
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    b.motion->setWorldTransform(t);
    body.updateInertiaTensor();
    if (b.kinematic || wasKinematic) {  // a body let go by code starts from rest
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (b.kinematic) {
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced because setActivationState cannot leave DISABLE_DEACTIVATION, the state of a body
        // that was kinematic until now.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    if (!b.solids.empty()) {
        body.setFriction(b.solids[0]->collider->friction);
        body.setRestitution(b.solids[0]->collider->bounciness);
        // Fast small bodies (a shot marble) sweep instead of tunnelling through walls.
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = (hi - lo) * 0.5f;
        // Half the thinnest side of the compound's bounds. A marble of radius 0.1 gets a threshold
        // of about 0.1 per step, so at 0.02 s it is swept above roughly 5 units per second, with a
        // sphere of about 0.08. A threshold of 0 turns sweeping off for kinematic bodies.
        float smallest = std::min(ext.x(), std::min(ext.y(), ext.z()));
        body.setCcdMotionThreshold(b.kinematic ? 0.0f : smallest);
        body.setCcdSweptSphereRadius(smallest * 0.8f);
    }
    // Bullet sees one object for the whole compound, so its contacts follow the layer of the
    // body's object, not those of the child colliders.
    b.layer = rb.gameObject().layer & 31;
    body.setUserIndex2(b.layer);
    if (b.solids.empty())
        world.addRigidBody(&body, 0, 0);
    else if (b.kinematic)
        world.addRigidBody(&body, btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    else
        world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    b.shapeDirty = false;
    // Recorded so that the next SyncBody does not take the pose just applied for a move made by
    // code.
    b.written = bodyPose;
    b.hasWritten = true;
    ApplyBodySettings(b);
}

// --- Impl: syncing ---------------------------------------------------------------------

namespace {

// Bit for bit: the same bits give the same pose (+0 and -0 compare equal but need not).
bool SameBits(Vector3 a, Vector3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const Pose& a, const Pose& b) {
    return SameBits(a.position, b.position) && std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation) == 0;
}

// The pose of a body's object, read again only when a transform it depends on changed.
const Pose& BodyPose(PhysicsBodyEntry& b) {
    // The reference points into the record and changes with the next re-read, so SyncBody takes a
    // copy.
    const Transform& t = b.rb->transform();
    if (!b.nowFrom.Matches(t)) {
        b.now = ObjectPose(t);
        b.nowFrom.Record(t);
    }
    return b.now;
}

}  // namespace

// Refreshes the pose if the transform or centre changed, then either rebuilds the shape or applies
// a move or layer change to the existing object. With `atStep` it also decides whether the
// collider counts as moving.
void PhysicsWorld::Impl::SyncCollider(PhysicsColliderEntry& e, bool atStep) {
    Collider& c = *e.collider;
    // A collider left alone since the last sync keeps its pose; its own object already
    // stands there (every write of the pose moves the object with it).
    bool posed = false;
    if (!e.poseFrom.Matches(c.transform()) || !SameBits(c.center, e.poseCenter)) {
        e.poseScale = c.transform().lossyScale();
        e.pose = ShapePose(c, e.poseScale);
        e.poseFrom.Record(c.transform());
        e.poseCenter = c.center;
        e.posedSinceStep = posed = true;
    }
    Vector3 scale = e.poseScale;
    ColliderGeometry geometry = c.geometry();
    bool forceConvex = e.body && !e.body->rb->isKinematic && geometry.kind == ColliderShapeKind::TriangleMesh;
    bool reshaped = geometry != e.geometry || scale != e.scale || c.isTrigger != e.trigger ||
                    forceConvex != e.forcedConvex || c.center != e.center;
    int layer = c.gameObject().layer & 31;
    if (reshaped) {
        // Done while `trigger`, shape and pose in the Bullet object are still the old ones, so a
        // solid collider that turns into a trigger still wakes what rested on it.
        RemoveOwnObject(e);
        // Keeps the old shape alive to the end of this block, because the body's compound points
        // at it until the rebuild.
        physics_detail::BuiltShape old = std::move(e.built);
        e.geometry = std::move(geometry);
        e.scale = scale;
        e.trigger = c.isTrigger;
        e.center = c.center;
        e.forcedConvex = forceConvex;
        e.layer = layer;
        e.built = physics_detail::BuildShape(e.geometry, e.scale, e.forcedConvex);
        if (!e.body || e.trigger) InsertOwnObject(e);
        if (e.body) RebuildBody(*e.body);  // before `old` goes
    } else if (e.object && e.object->getBroadphaseHandle()) {
        if (layer != e.layer) {
            e.layer = layer;
            e.object->setUserIndex2(layer);
            // Drops contacts kept from the old layer, so that the pairs start afresh under the new
            // layer's rules.
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(e.object->getBroadphaseHandle(),
                                                                      &dispatcher);
        }
        if (posed) {
            btTransform t = ToBt(e.pose);
            // A transform that was touched but ends up in the same place causes no bounds update
            // and wakes nobody.
            if (!(t == e.object->getWorldTransform())) {
                e.object->setWorldTransform(t);
                world.updateSingleAabb(e.object.get());
                if (!e.trigger) WakeBodiesNear(*e.object);
            }
        }
    } else {
        e.layer = layer;
    }
    if (!atStep || (e.stepped && !e.posedSinceStep)) return;  // else still as it stood at the last step
    // A collider with no body that code or a tween has moved since it joined now counts as
    // moving; it is simulated as kinematic from then on.
    if (e.stepped && !e.moving && (e.pose != e.stepPose || scale != e.stepScale)) {
        // This takes two steps: the first only records the pose, so a collider placed before its
        // first step stays static. Inserting the object again gives it the kinematic flag and
        // keeps it awake.
        e.moving = true;
        if (e.object && e.object->getBroadphaseHandle()) InsertOwnObject(e);
    }
    e.stepPose = e.pose;
    e.stepScale = scale;
    e.stepped = true;
    e.posedSinceStep = false;
}

// Copies the settings into the record as well, where SyncBody compares them with the component's.
// The Bullet body must exist already. Damping, factors and gravity are set as a whole, so calling
// it again is harmless.
void PhysicsWorld::Impl::ApplyBodySettings(PhysicsBodyEntry& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.constraints = rb.constraints;
    b.useGravity = rb.useGravity;
    body.setDamping(DampingFor(rb.drag), DampingFor(rb.angularDrag));
    // A factor of 0 cancels motion along or about that axis, and 1 leaves it alone.
    auto free = [&](RigidbodyConstraints f) { return HasConstraint(rb.constraints, f) ? 0.0f : 1.0f; };
    body.setLinearFactor({free(RigidbodyConstraints::FreezePositionX),
                          free(RigidbodyConstraints::FreezePositionY),
                          free(RigidbodyConstraints::FreezePositionZ)});
    body.setAngularFactor({free(RigidbodyConstraints::FreezeRotationX),
                           free(RigidbodyConstraints::FreezeRotationY),
                           free(RigidbodyConstraints::FreezeRotationZ)});
    body.setGravity(rb.useGravity && !b.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    // A body that cannot turn has no gyroscopic torque to work out (a standing figure).
    bool turns = body.getAngularFactor() != btVector3(0, 0, 0);
    body.setFlags(turns ? body.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                        : body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // A sleeping body is not integrated, so without this new gravity or a released axis would show
    // no effect until something else woke it.
    if (!b.kinematic) body.activate(true);
}

void PhysicsWorld::Impl::SyncBody(PhysicsBodyEntry& b, bool atStep) {
    Rigidbody& rb = *b.rb;
    // The mass is clamped exactly as in RebuildBody. Comparing the raw value would make a body
    // with mass 0 rebuild on every sync.
    if (b.shapeDirty || rb.isKinematic != b.kinematic || std::max(rb.mass, 1e-6f) != b.mass ||
        (rb.gameObject().layer & 31) != b.layer)
        RebuildBody(b);
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag || rb.constraints != b.constraints ||
        rb.useGravity != b.useGravity)
        ApplyBodySettings(b);
    btRigidBody& body = *b.body;
    const Pose now = BodyPose(b);
    // WriteBack stores the pose it wrote, so a difference here means the transform was changed
    // outside the simulation.
    if (now != b.written) {
        btTransform t = ToBt(now);
        // For a kinematic body the interpolation transform stays at the old pose, and Bullet
        // derives the velocity from the gap: 0.1 units in 0.02 s is 5 units per second, enough to
        // carry or push others. A jump of 3 units would come out as 150, hence the teleport limit.
        if (b.kinematic) {
            b.motion->setWorldTransform(t);
            body.setWorldTransform(t);
            if ((now.position - b.written.position).magnitude() > kTeleportDistance)
                body.setInterpolationWorldTransform(t);  // no sweep velocity from a teleport
        } else {
            body.setWorldTransform(t);
            body.setInterpolationWorldTransform(t);
            body.activate(true);
        }
        world.updateSingleAabb(&body);
        b.written = now;
    }
    // Child colliders may have moved within the body. Only the simulation reads the compound's
    // children (queries test each collider at its own pose), so a sync for a query leaves
    // them to the step's. A child whose pose and body pose are the bits it was last set from
    // is still in place.
    if (!atStep) return;
    bool bodySame = b.childrenSet && SameBits(now, b.childrenFor);
    for (PhysicsColliderEntry* e : b.solids) {
        if (bodySame && SameBits(e->pose, e->childPoseFor)) continue;
        btTransform local =
            ToBt(Pose{now.ToLocal(e->pose.position), Quaternion::Inverse(now.rotation) * e->pose.rotation});
        if (!(local == b.compound->getChildTransform(e->childIndex)))
            b.compound->updateChildTransform(e->childIndex, local, true);
        e->childPoseFor = e->pose;
    }
    b.childrenFor = now;
    b.childrenSet = true;
    // Comes after any rebuild, which zeroes the velocity of a body that has just stopped being
    // kinematic, so a velocity requested in the same frame survives.
    ApplyPending(b);
}

// Replaces velocities first, then adds forces and impulses, and handles sleep last so that it wins
// over a push. Forces act for one step, as Bullet clears them when the step ends.
void PhysicsWorld::Impl::ApplyPending(PhysicsBodyEntry& b) {
    auto& p = PhysicsAccess::Pending(*b.rb);
    btRigidBody& body = *b.body;
    if (!b.kinematic) {
        if (p.hasVelocity) body.setLinearVelocity(ToBt(p.velocity));
        if (p.hasAngularVelocity) body.setAngularVelocity(ToBt(p.angularVelocity));
        body.applyCentralForce(ToBt(p.force));
        body.applyCentralImpulse(ToBt(p.impulse));
        body.applyTorque(ToBt(p.torque));
        body.applyTorqueImpulse(ToBt(p.torqueImpulse));
        // Changes the spin directly, without regard to inertia: an acceleration of 10 over a 0.02
        // s step adds 0.2. Multiplying by the angular factor keeps frozen axes from turning.
        Vector3 spin = p.angularVelocityChange + p.angularAcceleration * stepDt;
        if (spin != Vector3())
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(spin) * body.getAngularFactor());
        bool pushed = p.hasVelocity || p.hasAngularVelocity || p.force != Vector3() ||
                      p.impulse != Vector3() || p.torque != Vector3() || p.torqueImpulse != Vector3() ||
                      spin != Vector3();
        if (pushed) body.activate(true);
        if (p.sleepRequest < 0) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setActivationState(ISLAND_SLEEPING);
        } else if (p.sleepRequest > 0) {
            body.activate(true);
        }
    }
    // Emptied for kinematic bodies too, so that old requests do not take effect once the body
    // turns dynamic.
    p = {};
}

// Colliders go first because SyncBody places the compound's children from their poses. The mask
// spares a query the colliders on layers it ignores, using the object's current layer rather than
// the recorded one; bodies are synced regardless.
void PhysicsWorld::Impl::SyncAll(bool atStep, uint32_t layerMask) {
    for (size_t i = 0; i < colliders.size(); ++i) {
        PhysicsColliderEntry& e = *colliders[i];
        if (atStep || (layerMask >> (e.collider->gameObject().layer & 31) & 1u)) SyncCollider(e, atStep);
    }
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i], atStep);
}

// The transform of a kinematic body belongs to the code that moves it and is left alone, but the
// velocity Bullet worked out for it is still copied to the component.
void PhysicsWorld::Impl::WriteBack(PhysicsBodyEntry& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (!b.kinematic) {
        Pose p = FromBt(body.getWorldTransform());
        Transform& t = rb.transform();
        t.SetPosition(p.position);
        t.SetRotation(p.rotation);
        // Read back from the transform instead of using `p`: storing a world pose under a parent
        // can round it, and SyncBody would take the difference for a move.
        b.written = BodyPose(b);
    }
    PhysicsAccess::Velocity(rb) = FromBt(body.getLinearVelocity());
    PhysicsAccess::AngularVelocity(rb) = FromBt(body.getAngularVelocity());
    // Colliders of the body follow the new pose.
    for (PhysicsColliderEntry* e : b.members) {
        e->pose = ShapePose(*e->collider, e->scale);
        e->posedSinceStep = true;
        // Nothing ran since the sync before the step, so at the built scale this is the pose
        // the next sync would compute: it need not compute it again.
        if (SameBits(e->scale, e->poseScale)) e->poseFrom.Record(e->collider->transform());
        if (e->object && e->object->getBroadphaseHandle()) {
            // Moves the triggers carried by the body, so that they stand at the new pose when
            // ReportContacts runs.
            e->object->setWorldTransform(ToBt(e->pose));
            world.updateSingleAabb(e->object.get());
        }
    }
}

void PhysicsWorld::Impl::Step(float dt) {
    // Set before the sync, since ApplyPending multiplies angular acceleration by it.
    stepDt = dt;
    SyncAll(true, Physics::AllLayers);
    // With zero substeps Bullet advances by exactly `dt` in one go, with no leftover time and no
    // interpolated poses.
    world.stepSimulation(dt, 0, dt);
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->inWorld) WriteBack(*bodies[i]);
    // Comes last, so transforms and velocities already hold the step's result when contacts are
    // reported.
    ReportContacts();
}

// --- PhysicsWorld ----------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying `impl_` needs the complete Impl type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(float dt) {
    impl_->Step(dt);
}

// Walks backwards because each removal shifts the later records down. The size is checked again in
// case a removal shortened the list by more than one.
void PhysicsWorld::OnObjectDestroyed(GameObject& obj) {
    // Normally gone already through OnDisable; this catches anything left behind.
    for (size_t i = impl_->colliders.size(); i-- > 0;)
        if (i < impl_->colliders.size() && &impl_->colliders[i]->collider->gameObject() == &obj)
            impl_->RemoveCollider(*impl_->colliders[i]);
    // Runs after the colliders, so RemoveBody has only colliders on other objects left to hand on.
    for (size_t i = impl_->bodies.size(); i-- > 0;)
        if (i < impl_->bodies.size() && &impl_->bodies[i]->rb->gameObject() == &obj)
            impl_->RemoveBody(*impl_->bodies[i]);
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

// Bodies carry BT_DISABLE_WORLD_GRAVITY and do not take the world's value, so each gets it through
// ApplyBodySettings, which also wakes the dynamic ones.
void PhysicsWorld::SetGravity(Vector3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies) impl_->ApplyBodySettings(*b);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogWarning(
            Format("IgnoreLayerCollision: layers {0} and {1} must be in 0..31", layer1, layer2));
        return;
    }
    // Ignoring layers 3 and 5 sets bit 5 of row 3 and bit 3 of row 5. The range check above keeps
    // both the shift and the row index valid.
    auto set = [&](int a, int b) {
        uint32_t bit = 1u << b;
        auto& row = impl_->ignore[static_cast<size_t>(a)];
        row = ignore ? (row | bit) : (row & ~bit);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Contacts Bullet already keeps for such pairs are dropped; new ones are filtered.
    auto& objects = impl_->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->getBroadphaseHandle())
            impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(
                objects[i]->getBroadphaseHandle(), &impl_->dispatcher);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // Ignored wraps its arguments to 0..31, so without this test layer 32 would answer for layer
    // 0.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return impl_->Ignored(layer1, layer2);
}

// Leaves the compound's child transforms, pending forces and the detection of moving colliders to
// the next fixed step.
void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll(false, Physics::AllLayers);
}

// Joining twice or leaving twice does nothing, here and in the three methods below: the
// component's record pointer shows whether it is registered.
void PhysicsWorld::AddCollider(Collider& c) {
    if (!PhysicsAccess::Entry(c)) impl_->AddCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (PhysicsColliderEntry* e = PhysicsAccess::Entry(c)) impl_->RemoveCollider(*e);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (!PhysicsAccess::Entry(rb)) impl_->AddBody(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (PhysicsBodyEntry* b = PhysicsAccess::Entry(rb)) impl_->RemoveBody(*b);
}

// Only stores a request, which ApplyPending carries out at the next step, so IsBodySleeping does
// not change at once. A later call before that step replaces it.
void PhysicsWorld::SleepBody(Rigidbody& rb, bool sleep) {
    PhysicsAccess::Pending(rb).sleepRequest = sleep ? -1 : 1;
}

// False for a body that is not registered and for a kinematic one, which is kept from sleeping.
bool PhysicsWorld::IsBodySleeping(const Rigidbody& rb) const {
    const PhysicsBodyEntry* b = PhysicsAccess::Entry(rb);
    return b && b->inWorld && !b->kinematic && !b->body->isActive();
}

// Includes colliders without volume, which have a record but no Bullet shape.
size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}
size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

}  // namespace ko
