// CastRay casts, sphere casts and sphere overlaps. Bullet's broadphase picks the candidates;
// the exact front-face tests are our own (physics_detail), in each shape's frame.
#include <algorithm>
#include <cmath>

#include "platform/physics/detail/world_impl.h"

namespace ko {

using physics_detail::FromBt;
using physics_detail::ShapeHit;
using physics_detail::ToBt;

namespace {

// A finite length also keeps the end point valid: infinity times a zero direction component would
// be NaN.
constexpr float kFarthest = 1e5f;  // stands in for an endless ray

using Impl = PhysicsWorld::Impl;

// Gathers the objects whose boxes the ray may cross. Bullet's ray walk reads the three inherited
// fields, so they must be filled before rayTest. A ray from the origin to (0, 0, -5) has an
// inverse z of -1, signs 0, 0, 1 and a length of 5.
struct RayCandidates : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*> found;
    RayCandidates(const btVector3& from, const btVector3& to) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge inverse in place of a division by
            // zero.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct BoxCandidates : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The query's own setting decides; the world-wide flag counts only when the query says UseGlobal.
bool WantsTriggers(const PhysicsQuery& q, bool global) {
    return q.triggers == QueryTriggerInteraction::Collide ||
           (q.triggers == QueryTriggerInteraction::UseGlobal && global);
}

bool Accepts(const PhysicsColliderEntry& e, const PhysicsQuery& q, bool triggers) {
    if (!e.built.valid() || (e.trigger && !triggers)) return false;
    // The layer picks one bit of the mask: with mask 6, layer 2 passes (6 >> 2 is 1) and layer 3
    // does not. The & 31 keeps the shift within the width of the mask.
    if ((q.layerMask >> (e.collider->gameObject().layer & 31) & 1u) == 0) return false;
    // Lets a body cast from inside itself without hitting its own colliders.
    return !(q.ignoreBody && e.body && e.body->rb == q.ignoreBody);
}

// The colliders a broadphase object stands for: itself, or a body's solid colliders.
template <typename F>
void ForEachCollider(const std::vector<const btCollisionObject*>& objects, F&& f) {
    // A body is one broadphase object but may hold many solids, so each is handed on separately
    // for its own layer check, shape test and hit.
    for (const btCollisionObject* obj : objects) {
        if (PhysicsColliderEntry* e = Impl::ColliderOf(obj))
            f(*e);
        else if (PhysicsBodyEntry* b = Impl::BodyOf(obj))
            for (PhysicsColliderEntry* s : b->solids) f(*s);
    }
}

RaycastHit MakeHit(const PhysicsColliderEntry& e, Vector3 point, Vector3 localNormal, float distance) {
    RaycastHit hit;
    hit.collider = e.collider;
    hit.point = point;
    hit.normal = e.pose.ToWorldDirection(localNormal).normalized();
    hit.distance = distance;
    return hit;
}

struct CastRay {
    Vector3 origin, dir;
    float reach = 0;
};

// Checks the input and makes the direction unit length, so distances along the ray are in world
// units. Direction (0, 0, 4) with an infinite maxDistance gives (0, 0, 1) and a reach of 1e5.
// Writing the test as !(maxDistance >= 0) refuses NaN as well as negative values.
bool MakeRay(Vector3 origin, Vector3 direction, float maxDistance, CastRay& ray) {
    float length = direction.magnitude();
    if (!Finite(origin) || !std::isfinite(length) || length < 1e-12f || !(maxDistance >= 0.0f)) return false;
    ray = {origin, direction / length, std::min(maxDistance, kFarthest)};
    return true;
}

std::vector<RaycastHit> CastAll(Impl& impl, const CastRay& ray, const PhysicsQuery& q, bool triggers,
                                bool nearestOnly) {
    // Must come before the broadphase test, so that colliders moved by code since the last step
    // are found where they are now.
    impl.SyncAll(false, q.layerMask);
    RayCandidates candidates(ToBt(ray.origin), ToBt(ray.origin + ray.dir * ray.reach));
    impl.broadphase.rayTest(ToBt(ray.origin), ToBt(ray.origin + ray.dir * ray.reach), candidates);
    std::vector<std::pair<uint64_t, RaycastHit>> hits;
    float reach = ray.reach;
    ForEachCollider(candidates.found, [&](const PhysicsColliderEntry& e) {
        if (!Accepts(e, q, triggers)) return;
        ShapeHit h;
        if (!RayShape(e.built, e.pose.ToLocal(ray.origin), e.pose.ToLocalDirection(ray.dir), reach, h))
            return;
        hits.emplace_back(e.id, MakeHit(e, ray.origin + ray.dir * h.t, h.normal, h.t));
        // Later shapes need only be tested up to the nearest hit so far. After a hit at 8 and then
        // one at 5, a shape at 6 is out of reach. Earlier, farther hits stay in the list until the
        // sort.
        if (nearestOnly) reach = h.t;
    });
    // Broadphase order is arbitrary. Breaking equal distances by id gives the same result each
    // time.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                      : a.first < b.first;
    });
    std::vector<RaycastHit> out;
    for (auto& h : hits) out.push_back(h.second);
    if (nearestOnly && out.size() > 1) out.resize(1);
    return out;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, const PhysicsQuery& query,
                           RaycastHit& hit) {
    CastRay ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return false;
    auto hits = CastAll(*impl_, ray, query, WantsTriggers(query, queriesHitTriggers), true);
    if (hits.empty()) return false;
    // Written only on success, so a miss leaves the caller's hit as it was.
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 const PhysicsQuery& query) {
    CastRay ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return {};
    return CastAll(*impl_, ray, query, WantsTriggers(query, queriesHitTriggers), false);
}

// Finds the first collider a moving sphere meets. The candidates come from one box around the
// whole path, which for a slanted cast takes in much that the sphere misses; SweepShape then does
// the exact test.
bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              const PhysicsQuery& query, RaycastHit& hit) {
    CastRay ray;
    if (!MakeRay(origin, direction, maxDistance, ray) || !(radius >= 0.0f)) return false;
    bool triggers = WantsTriggers(query, queriesHitTriggers);
    impl_->SyncAll(false, query.layerMask);
    Vector3 end = ray.origin + ray.dir * ray.reach;
    Vector3 r(radius, radius, radius);
    Vector3 lo{std::min(origin.x, end.x), std::min(origin.y, end.y), std::min(origin.z, end.z)};
    Vector3 hi{std::max(origin.x, end.x), std::max(origin.y, end.y), std::max(origin.z, end.z)};
    BoxCandidates candidates;
    // Widened by the radius on every side: a path from x 0 to 10 with radius 1 searches from -1 to
    // 11.
    impl_->broadphase.aabbTest(ToBt(lo - r), ToBt(hi + r), candidates);
    bool any = false;
    uint64_t bestId = 0;
    float reach = ray.reach;
    ForEachCollider(candidates.found, [&](const PhysicsColliderEntry& e) {
        if (!Accepts(e, query, triggers)) return;
        ShapeHit h;
        if (!SweepShape(e.built, e.pose.ToLocal(ray.origin), e.pose.ToLocalDirection(ray.dir), radius, reach,
                        h))
            return;
        // A hit as near as the best one replaces it only if its id is lower, so ties do not depend
        // on candidate order.
        if (any && (h.t > reach || (h.t == reach && e.id > bestId))) return;
        Vector3 normal = e.pose.ToWorldDirection(h.normal).normalized();
        // At the hit the sphere's centre is at origin + dir * t, and the surface lies one radius
        // back against the normal. With radius 1, going from x 0 to a wall at x 5, t is 4, the
        // normal is -x and the point is 4 + 1 = 5. The distance stays 4, the centre's travel.
        hit = MakeHit(e, ray.origin + ray.dir * h.t - normal * radius, h.normal, h.t);
        reach = h.t;
        bestId = e.id;
        any = true;
    });
    return any;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, const PhysicsQuery& query) {
    // An infinite radius is refused as well, since the search box needs finite corners.
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return {};
    bool triggers = WantsTriggers(query, queriesHitTriggers);
    impl_->SyncAll(false, query.layerMask);
    Vector3 r(radius, radius, radius);
    BoxCandidates candidates;
    impl_->broadphase.aabbTest(ToBt(center - r), ToBt(center + r), candidates);
    std::vector<const PhysicsColliderEntry*> touching;
    ForEachCollider(candidates.found, [&](const PhysicsColliderEntry& e) {
        // The box also finds shapes near its corners. With radius 1, a point at (0.9, 0.9, 0.9)
        // from the centre is in the box but about 1.56 away, so the exact test is needed.
        if (Accepts(e, query, triggers) && SphereTouchesShape(e.built, e.pose.ToLocal(center), radius))
            touching.push_back(&e);
    });
    // Sorted by id, so the list does not depend on the broadphase's order; it is not sorted by
    // distance.
    std::sort(touching.begin(), touching.end(), [](auto* a, auto* b) { return a->id < b->id; });
    std::vector<Collider*> out;
    for (auto* e : touching) out.push_back(e->collider);
    return out;
}

}  // namespace ko
