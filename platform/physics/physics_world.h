#pragma once
// The physics world of one engine (created on first use by a collider or a query).
//
// Each fixed step of 0.02 s: colliders and kinematic bodies moved by code are pushed into the
// simulation, the simulation steps, dynamic bodies write their poses back to their
// transforms, then contacts are reported: OnTriggerEnter / Stay / Exit between a trigger and
// any collider where at least one of the two moves (it has a body, or code or a tween has
// moved it since it joined the world), and OnCollisionEnter when two solid colliders start
// touching. Every enabled component of both objects (and of the body's object, when the
// collider sits on a child) is called. Enter comes on the first step of an overlap, Stay on
// each later one, Exit on the first step without it. A collider that leaves the world
// (disabled, its object deactivated) while in a trigger gives the other side an Exit on the
// next step; a destroyed one is never passed to anybody.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace ko {

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnFixedStep(float dt) override;
    void OnObjectDestroyed(GameObject& obj) override;

    Vector3 gravity() const;
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = true;

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, const PhysicsQuery& query,
                 RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       const PhysicsQuery& query);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                    const PhysicsQuery& query, RaycastHit& hit);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, const PhysicsQuery& query);
    void SyncTransforms();

    // Called by the components as they join and leave.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void SleepBody(Rigidbody& rb, bool sleep);
    bool IsBodySleeping(const Rigidbody& rb) const;

    size_t colliderCount() const;
    size_t bodyCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace ko
