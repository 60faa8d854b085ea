/*
 * Queues what callers ask of a body until the physics world takes it up at a fixed step. The
 * setters and the Add methods write to pending_ and leave the last step's results alone. The
 * velocity getters prefer a pending value, so code reads back what it has just set. Relative and
 * explosion forces are turned into a world force and go through AddForce. Enabling and disabling
 * the component registers and unregisters it with the world.
 */
#include "platform/physics/rigidbody.h"

#include <limits>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace ko {

void Rigidbody::OnEnable() {
    Engine::Current().GetSystem<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // FindSystem may return null, and then there is nothing to leave; a world is not created just
    // to remove a body from it.
    if (PhysicsWorld* world = Engine::Current().FindSystem<PhysicsWorld>()) world->RemoveBody(*this);
}

void Rigidbody::SetFreezeRotation(bool on) {
    auto bits = static_cast<uint32_t>(constraints);
    auto rotation = static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
    // Position bits survive both ways. With X position and X rotation frozen (2 + 16 = 18), on
    // gives 114 and off gives 2, so off also clears a rotation axis that was frozen singly.
    constraints = static_cast<RigidbodyConstraints>(on ? (bits | rotation) : (bits & ~rotation));
}

Vector3 Rigidbody::velocity() const {
    return pending_.hasVelocity ? pending_.velocity : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    // A second call before the step replaces the first, while forces and impulses already queued
    // stay in the sums.
    pending_.hasVelocity = true;
    pending_.velocity = v;
}

Vector3 Rigidbody::angularVelocity() const {
    return pending_.hasAngularVelocity ? pending_.angularVelocity : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    pending_.hasAngularVelocity = true;
    pending_.angularVelocity = w;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pending_.force += force;
            break;
        case ForceMode::Acceleration:
            // Scaled by the mass at the time of the call: mass 2 and acceleration 3 add a force of
            // 6, and a later change of mass does not alter it.
            pending_.force += force * mass;
            break;
        case ForceMode::Impulse:
            pending_.impulse += force;
            break;
        case ForceMode::VelocityChange:
            pending_.impulse += force * mass;
            break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
    AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pending_.torque += torque;
            break;
        case ForceMode::Impulse:
            pending_.torqueImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            // Kept apart from torqueImpulse because converting a change of spin needs the body's
            // inertia, which, unlike mass, is not a single number.
            pending_.angularVelocityChange += torque;
            break;
        case ForceMode::Acceleration:
            pending_.angularAcceleration += torque;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Distance is measured to the nearest point of the body's colliders, like a blast front.
    Vector3 nearest = transform().position();
    float best = std::numeric_limits<float>::infinity();
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
        // A child with a body of its own belongs to that body and must not bring this one nearer
        // to the blast.
        if (c->attachedRigidbody() != this) continue;
        Bounds b = c->bounds();
        Vector3 lo = b.min(), hi = b.max();
        // Clamping gives the nearest point of the bounding box, not of the exact shape. A blast
        // centre inside the box gives distance 0 and so the full force.
        Vector3 p{mathf::Clamp(position.x, lo.x, hi.x), mathf::Clamp(position.y, lo.y, hi.y),
                  mathf::Clamp(position.z, lo.z, hi.z)};
        float d = (p - position).magnitude();
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    float distance = (nearest - position).magnitude();
    if (radius > 0.0f && distance > radius) return;
    // At radius 10 and distance 4 the factor is 0.6. The return above keeps it from going
    // negative, which would pull the body in.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The lowered centre changes only the direction, not the fall-off. A blast level with a body 3
    // units away along x, with a modifier of 2, pushes along (3, 2, 0).
    Vector3 away = transform().position() - (position - Vector3::up() * upwardsModifier);
    Vector3 dir = away.sqrMagnitude() > 1e-10f ? away.normalized() : Vector3::up();
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    // Sleep and WakeUp share one field, so the later call before a step wins. IsSleeping asks the
    // world and does not look at this request.
    pending_.sleepRequest = -1;
}

void Rigidbody::WakeUp() {
    pending_.sleepRequest = 1;
}

bool Rigidbody::IsSleeping() const {
    const PhysicsWorld* world = Engine::Current().FindSystem<PhysicsWorld>();
    return world && world->IsBodySleeping(*this);
}

}  // namespace ko
