/*
 * Turns steering axes into a walking velocity each fixed step, adds a vertical part from the
 * ground probe or its own fall speed, and hands the sum to the Rigidbody. Awake has to run first,
 * since a step without a body does nothing. The fall speed and the jump lock carry a jump from one
 * step to the next.
 */
#include "platform/move/walker_controller.h"

#include <cmath>

#include "platform/physics/physics_world.h"

namespace ko {

namespace {
constexpr float kJumpLock = 0.1f;
constexpr float kProbeShrink = 0.9f;  // the ground probe is a little thinner than the capsule
}  // namespace

void WalkerController::Awake() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) {
        rb = &gameObject().AddComponent<Rigidbody>();
        rb->useGravity = false;  // the walker falls by its own gravity
    }
    rb->SetFreezeRotation(true);
    body_ = rb;
    CapsuleCollider* capsule = GetComponent<CapsuleCollider>();
    if (!capsule) {
        capsule = &gameObject().AddComponent<CapsuleCollider>(0.5f, 2.0f);
        capsule->center = {0, 1, 0};
    }
    capsule->friction = 0.0f;  // walking speed is ours, not eaten by the floor
    capsule_ = capsule;
}

// Sweeps a sphere down from the capsule's centre; `gap` is how far the capsule floats.
bool WalkerController::ProbeGround(float& gap) {
    CapsuleCollider* capsule = capsule_.get();
    if (!capsule) return false;
    Vector3 scale = transform().lossyScale();
    float radius = capsule->radius * std::max(std::fabs(scale.x), std::fabs(scale.z)) * kProbeShrink;
    // Never less than the radius, so a squat capsule cannot make reach negative.
    float halfHeight = std::max(capsule->height * 0.5f * std::fabs(scale.y), radius);
    Vector3 center = transform().TransformPoint(capsule->center);
    // Radius 0.5 and height 2 at scale 1 give a probe radius of 0.45 and a reach of 0.55. A hit at
    // 0.6 then means a gap of 0.05.
    float reach = halfHeight - radius;
    PhysicsQuery query;
    query.layerMask = groundLayers;
    query.triggers = QueryTriggerInteraction::Ignore;
    query.ignoreBody = body_.get();
    RaycastHit hit;
    auto& world = Engine::Current().GetSystem<PhysicsWorld>();
    if (!world.SphereCast(center, radius, Vector3::down(), reach + groundTolerance, query, hit)) return false;
    // The normal's y is the cosine of the slope: a limit of 60 degrees rejects anything below 0.5.
    if (hit.normal.y < std::cos(slopeLimit * kDeg2Rad)) return false;
    gap = std::max(0.0f, hit.distance - reach);
    return true;
}

void WalkerController::FixedUpdate() {
    Rigidbody* rb = body_.get();
    if (!rb) return;
    float dt = Time::deltaTime();
    if (!input) input = GetComponent<CharacterInput>();
    CharacterInput* in = input.get();
    Vector3 axes{in ? in->GetHorizontalMovementInput() : 0.0f, 0.0f,
                 in ? in->GetVerticalMovementInput() : 0.0f};
    bool jump = in && in->IsJumpKeyPressed();
    // Full deflection on both axes would be 1.41 long and walk faster; shorter vectors keep their
    // partial speed.
    if (axes.sqrMagnitude() > 1.0f) axes = axes.normalized();
    if (moveSpace == MoveSpace::ViewYaw && view)
        axes = Quaternion::Euler(0, view->transform().eulerAngles().y, 0) * axes;
    movement_ = axes * movementSpeed;

    float gap = 0.0f;
    jumpLock_ = std::max(0.0f, jumpLock_ - dt);
    // A rising or freshly jumped walker skips the probe, which could still reach the floor it
    // left.
    grounded_ = jumpLock_ <= 0.0f && verticalSpeed_ <= 0.0f && ProbeGround(gap);
    float vertical;
    if (grounded_) {
        // Zeroed on the ground, so stepping off a ledge starts the fall from rest.
        verticalSpeed_ = 0.0f;
        // Pulled down onto the ground, so walking down a slope does not bounce.
        vertical = gravity > 0.0f && dt > 0.0f ? -gap / dt : 0.0f;
        if (jump) {
            verticalSpeed_ = jumpSpeed;
            vertical = jumpSpeed;
            grounded_ = false;
            jumpLock_ = kJumpLock;
        }
    } else {
        verticalSpeed_ -= gravity * dt;
        vertical = verticalSpeed_;
    }
    velocity_ = movement_ + Vector3::up() * vertical;
    rb->SetVelocity(velocity_);

    Vector3 flat{movement_.x, 0.0f, movement_.z};
    if (turnSpeed > 0.0f && flat.sqrMagnitude() > 1e-6f)
        transform().SetRotation(Quaternion::RotateTowards(transform().rotation(),
                                                          Quaternion::LookRotation(flat), turnSpeed * dt));
}

}  // namespace ko
