#pragma once
// A physics body. The colliders on its object and on children without a body of their own
// make up its shape. A dynamic body is moved by the simulation, which writes its pose back
// to the transform after every fixed step; a kinematic one follows its transform and pushes
// dynamic bodies out of its way. Setting the transform of a dynamic body by code teleports it
// (its velocity is kept).
//
// Forces, impulses and velocity changes are applied at the next fixed step, after any switch
// of isKinematic, so "make dynamic, then push" works within one frame.
#include <cstdint>

#include "platform/engine/engine.h"

namespace ko {

struct PhysicsBodyEntry;  // the physics world's record of a registered body

enum class ForceMode : uint8_t { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    bool freezeRotation() const { return HasConstraint(constraints, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool on);

    // World units per second; angular velocity in radians per second about each axis.
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `position`, falling off linearly to nothing at `radius` (radius 0: no
    // fall-off). The apparent centre is lowered by `upwardsModifier`, which lifts the bodies.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Kinematic moves (the transform is set; the body follows at the next step).
    void MovePosition(Vector3 p) { transform().SetPosition(p); }
    void MoveRotation(Quaternion q) { transform().SetRotation(q); }

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsAccess;
    struct Pending {
        bool hasVelocity = false;
        bool hasAngularVelocity = false;
        Vector3 velocity;
        Vector3 angularVelocity;
        Vector3 force;          // world force (N)
        Vector3 impulse;        // world impulse (N s)
        Vector3 torque;         // world torque
        Vector3 torqueImpulse;  // world angular impulse
        Vector3 angularVelocityChange;
        Vector3 angularAcceleration;
        int sleepRequest = 0;  // -1 sleep, +1 wake
    };
    PhysicsBodyEntry* entry_ = nullptr;
    Pending pending_;
    Vector3 velocity_;         // as of the last step
    Vector3 angularVelocity_;  // as of the last step
};

}  // namespace ko
