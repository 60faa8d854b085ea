/*
 * Routes static physics calls to the PhysicsWorld of the current engine and keeps no physics state
 * here. Casts and overlaps pack their layer mask and trigger choice into a PhysicsQuery before
 * handing over. Settings go straight to the world, so they belong to the current engine and not to
 * the process.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace ko {

namespace {

// Looked up on each call and not cached, so a change of current engine takes effect at once.
PhysicsWorld& World() {
    return Engine::Current().GetSystem<PhysicsWorld>();
}

// Leaves ignoreBody null, so queries made through Physics skip no body's colliders.
PhysicsQuery QueryOf(uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsQuery q;
    q.layerMask = layerMask;
    q.triggers = triggers;
    return q;
}

}  // namespace

const std::string& RaycastHit::tag() const {
    // The return type is a reference, so a hit without a collider needs an empty string that
    // outlives the call.
    static const std::string kNone;
    return collider ? collider->gameObject().tag : kNone;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, QueryOf(layerMask, triggers), hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // The world's raycast needs somewhere to write its result; this overload drops it and returns
    // just the yes or no.
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World().RaycastAll(origin, direction, maxDistance, QueryOf(layerMask, triggers));
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World().SphereCast(origin, radius, direction, maxDistance, QueryOf(layerMask, triggers), hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, QueryOf(layerMask, triggers));
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return World().GetIgnoreLayerCollision(layer1, layer2);
}

Vector3 Physics::gravity() {
    return World().gravity();
}

void Physics::SetGravity(Vector3 g) {
    World().SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool on) {
    World().queriesHitTriggers = on;
}

void Physics::SyncTransforms() {
    World().SyncTransforms();
}

}  // namespace ko
