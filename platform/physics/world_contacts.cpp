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

// Bullet also keeps contact points for shapes that are close but still apart, with a positive
// distance. Overlap gives a negative one.
constexpr float kTouching = 1e-4f;  // contact distance that still counts as touching

struct BoxCandidates : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>& found;
    explicit BoxCandidates(std::vector<btCollisionObject*>& into) : found(into) {}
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
    // Bullet calls this for each contact point and may put the target on either side, so the child
    // index is taken from the side that is the target. Several points can fall on one child, hence
    // the duplicate check.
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

// Finds a body's collider from Bullet's child index, which is a position in solids. A body with a
// single solid accepts any index, as Bullet gives -1 for a shape without children. With three
// solids, index 3 or -1 gives null.
PhysicsColliderEntry* ChildOf(const PhysicsBodyEntry& b, int index) {
    if (index >= 0 && index < static_cast<int>(b.solids.size())) return b.solids[static_cast<size_t>(index)];
    return b.solids.size() == 1 ? b.solids[0] : nullptr;
}

// The solid collider behind one side of a Bullet contact.
PhysicsColliderEntry* SideOf(const btCollisionObject* obj, int index) {
    // A trigger gives null, which makes the caller drop the contact, so triggers cannot cause
    // OnCollisionEnter.
    if (PhysicsColliderEntry* e = Impl::ColliderOf(obj)) return e->trigger ? nullptr : e;
    if (PhysicsBodyEntry* b = Impl::BodyOf(obj)) return ChildOf(*b, index);
    return nullptr;
}

enum class NoteKind : uint8_t { Enter, Stay, Exit, Collision };

// One side's note about a contact. It points into a contact list that stays put while the
// notes go out, instead of holding references of its own.
struct Note {
    NoteKind kind;
    const ContactPair* pair;
    bool toB;  // to side b about side a, else to a about b
};

Component::Phase PhaseOf(NoteKind kind) {
    switch (kind) {
        case NoteKind::Enter:
            return Component::kTriggerEnter;
        case NoteKind::Stay:
            return Component::kTriggerStay;
        case NoteKind::Exit:
            return Component::kTriggerExit;
        case NoteKind::Collision:
            break;
    }
    return Component::kCollisionEnter;
}

bool AnyHandles(const GameObject& obj, Component::Phase phase) {
    for (const auto& c : obj.components())
        if (c->Handles(phase)) return true;
    return false;
}

// `components` is scratch space the caller keeps across notes (a step delivers dozens).
void Deliver(const Note& note, std::vector<Ref<Component>>& components) {
    Collider* self = (note.toB ? note.pair->b : note.pair->a).get();
    const Ref<Collider>& otherRef = note.toB ? note.pair->a : note.pair->b;
    if (!self || !otherRef) return;
    // A collider that left the world during this delivery gets no more enters or stays.
    if (note.kind != NoteKind::Exit && (!PhysicsAccess::Entry(*self) || !PhysicsAccess::Entry(*otherRef)))
        return;
    // Only the classes that define the callback: the rest would do nothing. Most notes reach
    // none (a figure standing on a panel that only listens for arrivals), so that is looked at
    // before anything is held on to.
    const Component::Phase phase = PhaseOf(note.kind);
    Rigidbody* rb = self->attachedRigidbody();
    GameObject* bodyObject = rb && &rb->gameObject() != &self->gameObject() ? &rb->gameObject() : nullptr;
    if (!AnyHandles(self->gameObject(), phase) && !(bodyObject && AnyHandles(*bodyObject, phase))) return;
    std::array<Ref<GameObject>, 2> receivers{Ref<GameObject>(self->gameObject()),
                                             Ref<GameObject>(bodyObject)};
    Engine& engine = Engine::Current();
    for (const Ref<GameObject>& receiver : receivers) {
        GameObject* obj = receiver.get();
        if (!obj || !obj->activeInHierarchy()) continue;
        components.clear();
        for (const auto& c : obj->components())
            if (c->Handles(phase)) components.emplace_back(c.get());
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            Collider* other = otherRef.get();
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
    for (auto& entry : triggerPairs)
        if (!entry.second.gone && involves(entry)) {
            const ContactPair& p = entry.second;
            pendingExits.push_back({entry.first.a == e.id ? p.b : p.a, Ref<Collider>(e.collider)});
            entry.second.gone = delivering;
        }
    if (delivering) {
        for (auto& entry : collisionPairs)
            if (involves(entry)) entry.second.gone = true;
        return;
    }
    std::erase_if(triggerPairs, involves);
    std::erase_if(collisionPairs, involves);
}

namespace {

ContactFound FoundOf(PhysicsColliderEntry& x, PhysicsColliderEntry& y) {
    return x.id < y.id ? ContactFound{{x.id, y.id}, x.collider, y.collider}
                       : ContactFound{{y.id, x.id}, y.collider, x.collider};
}

// This step's contacts in key order, each once. A contact that was there the step before
// keeps its references (and `before` loses them); `fresh` tells which are new, `stayed`
// which of `before` are still there.
Impl::Contacts Settle(std::vector<ContactFound>& found, Impl::Contacts& before, std::vector<uint8_t>& fresh,
                      std::vector<uint8_t>& stayed) {
    std::sort(found.begin(), found.end(),
              [](const ContactFound& x, const ContactFound& y) { return x.key < y.key; });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const ContactFound& x, const ContactFound& y) { return x.key == y.key; }),
                found.end());
    Impl::Contacts now;
    now.reserve(found.size());
    fresh.assign(found.size(), 1);
    stayed.assign(before.size(), 0);
    size_t j = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        const ContactFound& f = found[i];
        while (j < before.size() && before[j].first < f.key) ++j;
        if (j < before.size() && before[j].first == f.key) {
            now.emplace_back(f.key, std::move(before[j].second));
            fresh[i] = 0;
            stayed[j++] = 1;
        } else {
            now.push_back({f.key, ContactPair{f.a, f.b}});
        }
    }
    return now;
}

// Ends a delivery however it ends: contacts marked as gone during it are dropped.
struct Delivery {
    Impl& impl;
    explicit Delivery(Impl& i) : impl(i) { impl.delivering = true; }
    ~Delivery() {
        impl.delivering = false;
        auto gone = [](const auto& c) { return c.second.gone; };
        std::erase_if(impl.triggerPairs, gone);
        std::erase_if(impl.collisionPairs, gone);
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;
};

}  // namespace

void PhysicsWorld::Impl::ReportContacts() {
    // A trigger meets another collider when one of the two moves and the layers meet.
    auto pairable = [&](const PhysicsColliderEntry& t, const PhysicsColliderEntry& o) {
        if (!o.built.valid() || &t.collider->gameObject() == &o.collider->gameObject()) return false;
        if (t.body && t.body == o.body) return false;
        if (Ignored(t.layer, o.layer)) return false;
        return t.moving || t.body || o.moving || o.body;
    };
    found.clear();
    BoxCandidates boxed(candidates);
    for (size_t i = 0; i < colliders.size(); ++i) {
        PhysicsColliderEntry& t = *colliders[i];
        if (!t.trigger || !t.object || !t.object->getBroadphaseHandle()) continue;
        btVector3 lo, hi;
        t.object->getCollisionShape()->getAabb(t.object->getWorldTransform(), lo, hi);
        candidates.clear();
        broadphase.aabbTest(lo, hi, boxed);
        for (btCollisionObject* obj : candidates) {
            if (obj == t.object.get()) continue;
            if (PhysicsColliderEntry* o = ColliderOf(obj)) {
                if (!pairable(t, *o)) continue;
                OverlapProbe probe(obj);
                world.contactPairTest(t.object.get(), obj, probe);
                if (probe.any) found.push_back(FoundOf(t, *o));
            } else if (PhysicsBodyEntry* b = BodyOf(obj)) {
                if (std::none_of(b->solids.begin(), b->solids.end(),
                                 [&](auto* s) { return pairable(t, *s); }))
                    continue;
                auto meet = [&](int child) {
                    if (PhysicsColliderEntry* s = ChildOf(*b, child); s && pairable(t, *s))
                        found.push_back(FoundOf(t, *s));
                };
                if (CapsuleInBoxCore(*t.object, *obj)) {
                    meet(0);
                    continue;
                }
                OverlapProbe probe(obj);
                world.contactPairTest(t.object.get(), obj, probe);
                for (int child : probe.children) meet(child);
            }
        }
    }
    std::vector<uint8_t> freshTriggers, stayedTriggers, freshCollisions, stayedCollisions;
    Contacts triggersBefore = std::move(triggerPairs);
    triggerPairs = Settle(found, triggersBefore, freshTriggers, stayedTriggers);

    found.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            if (cp.getDistance() > kTouching) continue;
            PhysicsColliderEntry* x = SideOf(m->getBody0(), cp.m_index0);
            PhysicsColliderEntry* y = SideOf(m->getBody1(), cp.m_index1);
            if (!x || !y || x == y) continue;
            ContactFound f = FoundOf(*x, *y);
            if (found.empty() || !(found.back().key == f.key)) found.push_back(f);  // a manifold's points
        }
    }
    Contacts collisionsBefore = std::move(collisionPairs);
    collisionPairs = Settle(found, collisionsBefore, freshCollisions, stayedCollisions);

    // Exits first (owed ones, then those of this step), then enters and stays, then collisions.
    std::vector<ContactPair> owed = std::move(pendingExits);
    pendingExits.clear();
    std::vector<Note> notes;
    notes.reserve(owed.size() + 2 * (triggersBefore.size() + triggerPairs.size()) +
                  2 * collisionPairs.size());
    for (const ContactPair& p : owed) notes.push_back({NoteKind::Exit, &p, false});
    for (size_t i = 0; i < triggersBefore.size(); ++i)
        if (!stayedTriggers[i]) {
            notes.push_back({NoteKind::Exit, &triggersBefore[i].second, false});
            notes.push_back({NoteKind::Exit, &triggersBefore[i].second, true});
        }
    for (size_t i = 0; i < triggerPairs.size(); ++i) {
        NoteKind kind = freshTriggers[i] ? NoteKind::Enter : NoteKind::Stay;
        notes.push_back({kind, &triggerPairs[i].second, false});
        notes.push_back({kind, &triggerPairs[i].second, true});
    }
    for (size_t i = 0; i < collisionPairs.size(); ++i)
        if (freshCollisions[i]) {
            notes.push_back({NoteKind::Collision, &collisionPairs[i].second, false});
            notes.push_back({NoteKind::Collision, &collisionPairs[i].second, true});
        }
    Delivery delivery(*this);
    std::vector<Ref<Component>> components;
    for (const Note& note : notes) Deliver(note, components);
}

}  // namespace ko
