#pragma once
// Physics queries and settings of the current engine's physics world.
//
// Ray and sphere casts hit the front faces of colliders only: a cast that starts inside a
// collider does not report that collider (the candy outline search relies on it). Results
// come nearest first. Queries see colliders as they stand when the query is made, including
// ones created or moved earlier in the same frame.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace ko {

enum class QueryTriggerInteraction : uint8_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;  // the surface normal at the point, facing the caster
    float distance = 0.0f;

    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
    GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
    const std::string& tag() const;
};

// What a query looks at.
struct PhysicsQuery {
    uint32_t layerMask = 0xFFFFFFFFu & ~(1u << LayerMask::kIgnoreRaycast);
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    const Rigidbody* ignoreBody = nullptr;  // skip the colliders of this body (a walker's own)
};

class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t DefaultRaycastLayers = AllLayers & ~(1u << LayerMask::kIgnoreRaycast);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
    }
    // Every collider on the ray (one hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Infinity,
        uint32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }
    // A sphere swept along the ray; colliders it starts in are not reported.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere.
    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, uint32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The layer collision matrix: contacts and trigger contacts between two ignored layers
    // are not made.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    // Whether queries with UseGlobal hit trigger colliders (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    // Pushes transforms changed by code into the physics now (queries do it themselves).
    static void SyncTransforms();
};

}  // namespace ko
