#pragma once
// A character that walks on colliders, steered by the CharacterInput on its object. It moves
// through a Rigidbody (added if missing, rotation frozen) with a CapsuleCollider (added if
// missing: radius 0.5, height 2, standing on the object's origin), so it is a moving collider
// for trigger volumes and walls stop it.
//
// Every fixed step it reads the axes, turns them into a walking velocity (along the world
// axes or turned by the yaw of a view object, such as the camera), probes the ground under
// the capsule, applies its own `gravity` in the air and a jump when grounded, and faces the
// walking direction at `turnSpeed`. With gravity 0 it neither falls nor snaps to the ground,
// so code may carry it through the air.
#include <cstdint>

#include "platform/move/character_input.h"
#include "platform/physics/physics.h"

namespace ko {

enum class MoveSpace : uint8_t { World = 0, ViewYaw = 1 };

class WalkerController : public Component {
public:
    float movementSpeed = 7.0f;    // units per second at full deflection
    float gravity = 30.0f;         // units per second squared, downwards
    float jumpSpeed = 10.0f;       // upwards speed a jump starts with
    float turnSpeed = 720.0f;      // degrees per second; 0 keeps the heading
    float groundTolerance = 0.1f;  // ground this far below the capsule still counts
    float slopeLimit = 60.0f;      // steeper ground does not hold the walker
    uint32_t groundLayers = Physics::DefaultRaycastLayers;
    MoveSpace moveSpace = MoveSpace::World;
    Ref<GameObject> view;       // whose yaw turns the axes in ViewYaw
    Ref<CharacterInput> input;  // empty: the CharacterInput on this object

    bool isGrounded() const { return grounded_; }
    // What the walker asked of its body at the last step, and its walking part alone.
    Vector3 velocity() const { return velocity_; }
    Vector3 movementVelocity() const { return movement_; }
    bool isMoving() const { return movement_.sqrMagnitude() > 1e-6f; }

    void Awake() override;
    void FixedUpdate() override;

private:
    bool ProbeGround(float& gap);

    Ref<Rigidbody> body_;
    Ref<CapsuleCollider> capsule_;
    bool grounded_ = false;
    float verticalSpeed_ = 0.0f;
    float jumpLock_ = 0.0f;  // a fresh jump ignores the ground it leaves
    Vector3 movement_;
    Vector3 velocity_;
};

}  // namespace ko
