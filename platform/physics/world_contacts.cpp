// Contact reports after each fixed step: trigger enter / stay / exit and collision enter.
// Trigger overlaps are tested by us (Bullet makes no pairs for triggers); solid contacts
// come from Bullet's manifolds. Everything is gathered first and then delivered, so the
// callbacks may create, move, disable and destroy freely.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/detail/world_impl.h"

namespace ko {

namespace {

using Impl = PhysicsWorld::Impl;

constexpr float kTouching = 1e-4f;  // contact distance that still counts as touching

struct BoxCandidates : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Collects whether two objects overlap and, for a body, which of its children do.
struct OverlapProbe : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* target;
    std::vector<int> children;
    bool any = false;
    explicit OverlapProbe(const btCollisionObject* t) : target(t) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper*, int, int index1) override {
        if (cp.getDistance() > kTouching) return 0;
        any = true;
        int child = w0->getCollisionObject() == target ? index0 : index1;
        if (std::find(children.begin(), children.end(), child) == children.end()) children.push_back(child);
        return 0;
    }
};

// Whether a box trigger and a body of one capsule plainly overlap: the capsule's axis passes
// through the box's core (the box less its margin, and a little more). Such an overlap is
// deep, so Bullet's contact test finds it too, only at the price of a penetration search;
// anything less plain goes to that test. A body on a trigger panel is the common case.
bool CapsuleInBoxCore(const btCollisionObject& trigger, const btCollisionObject& body) {
    if (trigger.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE ||
        body.getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
        return false;
    const auto* box = static_cast<const btBoxShape*>(trigger.getCollisionShape());
    const auto* compound = static_cast<const btCompoundShape*>(body.getCollisionShape());
    if (compound->getNumChildShapes() != 1 ||
        compound->getChildShape(0)->getShapeType() != CAPSULE_SHAPE_PROXYTYPE)
        return false;
    const auto* capsule = static_cast<const btCapsuleShape*>(compound->getChildShape(0));
    const btVector3 one(1, 1, 1);
    if (box->getLocalScaling() != one || compound->getLocalScaling() != one ||
        capsule->getLocalScaling() != one)
        return false;
    constexpr btScalar kSlack = 1e-3f;
    btVector3 core = box->getHalfExtentsWithMargin() - btVector3(1, 1, 1) * (box->getMargin() + kSlack);
    if (core.x() <= 0 || core.y() <= 0 || core.z() <= 0) return false;
    btTransform toBox =
        trigger.getWorldTransform().inverse() * body.getWorldTransform() * compound->getChildTransform(0);
    btVector3 axis(0, 0, 0);
    axis[capsule->getUpAxis()] = capsule->getHalfHeight();
    btVector3 a = toBox(-axis), d = toBox(axis) - a;
    // The segment a + t d, t in [0, 1], against the core box, slab by slab.
    btScalar lo = 0, hi = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-9f) {
            if (std::fabs(a[i]) >= core[i]) return false;
            continue;
        }
        btScalar t0 = (-core[i] - a[i]) / d[i], t1 = (core[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo >= hi) return false;
    }
    return true;
}

PhysicsColliderEntry* ChildOf(const PhysicsBodyEntry& b, int index) {
    if (index >= 0 && index < static_cast<int>(b.solids.size())) return b.solids[static_cast<size_t>(index)];
    return b.solids.size() == 1 ? b.solids[0] : nullptr;
}

// The solid collider behind one side of a Bullet contact.
PhysicsColliderEntry* SideOf(const btCollisionObject* obj, int index) {
    if (PhysicsColliderEntry* e = Impl::ColliderOf(obj)) return e->trigger ? nullptr : e;
    if (PhysicsBodyEntry* b = Impl::BodyOf(obj)) return ChildOf(*b, index);
    return nullptr;
}

enum class NoteKind : uint8_t { Enter, Stay, Exit, Collision };

struct Note {
    NoteKind kind;
    Ref<Collider> self;
    Ref<Collider> other;
};

// `components` is scratch space the caller keeps across notes (a step delivers dozens).
void Deliver(const Note& note, std::vector<Ref<Component>>& components) {
    Collider* self = note.self.get();
    if (!self || !note.other) return;
    // A collider that left the world during this delivery gets no more enters or stays.
    if (note.kind != NoteKind::Exit && (!PhysicsAccess::Entry(*self) || !PhysicsAccess::Entry(*note.other)))
        return;
    std::array<Ref<GameObject>, 2> receivers{Ref<GameObject>(self->gameObject())};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
        receivers[1] = Ref<GameObject>(rb->gameObject());
    Engine& engine = Engine::Current();
    for (const Ref<GameObject>& receiver : receivers) {
        GameObject* obj = receiver.get();
        if (!obj || !obj->activeInHierarchy()) continue;
        // Only the classes that define the callback: the rest would do nothing.
        const Component::Phase phase = note.kind == NoteKind::Enter  ? Component::kTriggerEnter
                                       : note.kind == NoteKind::Stay ? Component::kTriggerStay
                                       : note.kind == NoteKind::Exit ? Component::kTriggerExit
                                                                     : Component::kCollisionEnter;
        components.clear();
        for (const auto& c : obj->components())
            if (c->Handles(phase)) components.emplace_back(c.get());
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            Collider* other = note.other.get();
            if (!c || !other || !c->isActiveAndEnabled()) continue;
            switch (note.kind) {
                case NoteKind::Enter:
                    engine.Guard("OnTriggerEnter", c, [&] { c->OnTriggerEnter(*other); });
                    break;
                case NoteKind::Stay:
                    engine.Guard("OnTriggerStay", c, [&] { c->OnTriggerStay(*other); });
                    break;
                case NoteKind::Exit:
                    engine.Guard("OnTriggerExit", c, [&] { c->OnTriggerExit(*other); });
                    break;
                case NoteKind::Collision:
                    engine.Guard("OnCollisionEnter", c, [&] { c->OnCollisionEnter(*other); });
                    break;
            }
        }
    }
}

}  // namespace

void PhysicsWorld::Impl::ForgetContacts(PhysicsColliderEntry& e) {
    auto involves = [&](const auto& c) { return c.first.a == e.id || c.first.b == e.id; };
    for (const auto& [key, p] : triggerPairs)
        if (key.a == e.id || key.b == e.id)
            pendingExits.push_back({key.a == e.id ? p.b : p.a, Ref<Collider>(e.collider)});
    triggerPairs.erase(std::remove_if(triggerPairs.begin(), triggerPairs.end(), involves),
                       triggerPairs.end());
    collisionPairs.erase(std::remove_if(collisionPairs.begin(), collisionPairs.end(), involves),
                         collisionPairs.end());
}

namespace {

// A contact found in this step's scan, before it is kept: plain pointers, valid until the
// notes go out.
struct Found {
    ContactKey key;
    Collider* a;
    Collider* b;
};

Found FoundOf(PhysicsColliderEntry& x, PhysicsColliderEntry& y) {
    return x.id < y.id ? Found{{x.id, y.id}, x.collider, y.collider}
                       : Found{{y.id, x.id}, y.collider, x.collider};
}

// The contacts in key order, each once.
Impl::Contacts Settle(std::vector<Found>& found) {
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& x, const Found& y) { return x.key < y.key; });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const Found& x, const Found& y) { return x.key == y.key; }),
                found.end());
    Impl::Contacts out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back({f.key, ContactPair{f.a, f.b}});
    return out;
}

bool Has(const Impl::Contacts& sorted, const ContactKey& key) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                               [](const auto& entry, const ContactKey& k) { return entry.first < k; });
    return it != sorted.end() && it->first == key;
}

}  // namespace

void PhysicsWorld::Impl::ReportContacts() {
    // A trigger meets another collider when one of the two moves and the layers meet.
    auto pairable = [&](const PhysicsColliderEntry& t, const PhysicsColliderEntry& o) {
        if (!o.built.valid() || &t.collider->gameObject() == &o.collider->gameObject()) return false;
        if (t.body && t.body == o.body) return false;
        if (Ignored(t.layer, o.layer)) return false;
        return t.moving || t.body || o.moving || o.body;
    };
    std::vector<Found> triggersFound;
    BoxCandidates candidates;
    for (size_t i = 0; i < colliders.size(); ++i) {
        PhysicsColliderEntry& t = *colliders[i];
        if (!t.trigger || !t.object || !t.object->getBroadphaseHandle()) continue;
        btVector3 lo, hi;
        t.object->getCollisionShape()->getAabb(t.object->getWorldTransform(), lo, hi);
        candidates.found.clear();
        broadphase.aabbTest(lo, hi, candidates);
        for (btCollisionObject* obj : candidates.found) {
            if (obj == t.object.get()) continue;
            if (PhysicsColliderEntry* o = ColliderOf(obj)) {
                if (!pairable(t, *o)) continue;
                OverlapProbe probe(obj);
                world.contactPairTest(t.object.get(), obj, probe);
                if (probe.any) triggersFound.push_back(FoundOf(t, *o));
            } else if (PhysicsBodyEntry* b = BodyOf(obj)) {
                if (std::none_of(b->solids.begin(), b->solids.end(),
                                 [&](auto* s) { return pairable(t, *s); }))
                    continue;
                OverlapProbe probe(obj);
                if (CapsuleInBoxCore(*t.object, *obj))
                    probe.children.push_back(0);
                else
                    world.contactPairTest(t.object.get(), obj, probe);
                for (int child : probe.children)
                    if (PhysicsColliderEntry* s = ChildOf(*b, child); s && pairable(t, *s))
                        triggersFound.push_back(FoundOf(t, *s));
            }
        }
    }

    Contacts triggersNow = Settle(triggersFound);

    std::vector<Found> collisionsFound;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            if (cp.getDistance() > kTouching) continue;
            PhysicsColliderEntry* x = SideOf(m->getBody0(), cp.m_index0);
            PhysicsColliderEntry* y = SideOf(m->getBody1(), cp.m_index1);
            if (x && y && x != y) collisionsFound.push_back(FoundOf(*x, *y));
        }
    }
    Contacts collisionsNow = Settle(collisionsFound);

    std::vector<Note> notes;
    for (const ContactPair& p : pendingExits) notes.push_back({NoteKind::Exit, p.a, p.b});
    pendingExits.clear();
    for (const auto& [key, p] : triggerPairs)
        if (!Has(triggersNow, key)) {
            notes.push_back({NoteKind::Exit, p.a, p.b});
            notes.push_back({NoteKind::Exit, p.b, p.a});
        }
    for (const auto& [key, p] : triggersNow) {
        NoteKind kind = Has(triggerPairs, key) ? NoteKind::Stay : NoteKind::Enter;
        notes.push_back({kind, p.a, p.b});
        notes.push_back({kind, p.b, p.a});
    }
    for (const auto& [key, p] : collisionsNow)
        if (!Has(collisionPairs, key)) {
            notes.push_back({NoteKind::Collision, p.a, p.b});
            notes.push_back({NoteKind::Collision, p.b, p.a});
        }
    triggerPairs = std::move(triggersNow);
    collisionPairs = std::move(collisionsNow);
    std::vector<Ref<Component>> components;
    for (const Note& note : notes) Deliver(note, components);
}

}  // namespace ko
