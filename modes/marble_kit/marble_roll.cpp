#include "modes/marble_kit/marble_roll.h"

#include "platform/audio/generated_sounds.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_burst.h"

namespace {

constexpr float kGroundSlack = 0.03f;    // how far below the marble the ground still counts as touching
constexpr int kStillStepsToRest = 10;    // 0.2 s slower than the rest speed
constexpr float kLevelNormalY = 0.985f;  // ground tilted less than about 10 degrees is level

}  // namespace

void MarbleRoll::Awake() {
    body_ = GetComponent<ko::Rigidbody>();
    audio_ = GetComponent<ko::AudioSource>();
}

bool MarbleRoll::AtRest() const {
    return body_ && !body_->isKinematic && grounded_ && stillSteps_ >= kStillStepsToRest;
}

void MarbleRoll::FixedUpdate() {
    ko::Rigidbody* body = body_.get();
    if (!body || body->isKinematic) {
        grounded_ = false;
        stillSteps_ = 0;
        return;
    }
    ko::Vector3 at = transform().position();
    float reach = radius * transform().lossyScale().y + kGroundSlack;
    ko::RaycastHit hit;
    grounded_ = false;
    for (const ko::RaycastHit& h :
         ko::Physics::RaycastAll(at, ko::Vector3::down(), reach + 0.01f, ko::Physics::DefaultRaycastLayers,
                                 ko::QueryTriggerInteraction::Ignore)) {
        if (h.rigidbody() == body) continue;
        grounded_ = true;
        hit = h;
        break;
    }
    if (!grounded_) {
        stillSteps_ = 0;
        return;
    }
    // On a slope (the cup's lip) the marble is left to gravity: sand's resistance would
    // hold it there, half over the hole.
    if (hit.normal.y < kLevelNormalY) {
        stillSteps_ = 0;
        return;
    }
    ko::Vector3 v = body->velocity();
    ko::Vector3 flat = ko::Vector3::ProjectOnPlane(v, hit.normal);
    float speed = flat.magnitude();
    float slow = rollingResistance * 9.81f * ko::Time::fixedDeltaTime;
    if (speed <= slow || speed < restSpeed) {
        ++stillSteps_;
        if (stillSteps_ >= kStillStepsToRest) {
            body->SetVelocity(v - flat);
            body->SetAngularVelocity(ko::Vector3::zero());
        }
        return;
    }
    stillSteps_ = 0;
    body->AddForce(flat * (-slow / speed), ko::ForceMode::VelocityChange);
}

void MarbleRoll::OnCollisionEnter(ko::Collider& /*other*/) {
    if (!body_) return;
    double now = ko::Time::timeAsDouble();
    if (now - lastClickAt_ < 0.08) return;
    float speed = body_->velocity().magnitude();
    if (speed < 0.6f) return;
    lastClickAt_ = now;
    // A hard landing kicks up a little sand.
    if (auto* dust = GetComponent<ko::ParticleBurst>(); dust && speed > 2.0f)
        dust->Emit(static_cast<int>(ko::mathf::Clamp(speed * 3.0f, 6.0f, 20.0f)));
    if (!audio_) return;
    if (auto clip = ko::Resources::Load<ko::AudioClip>(std::string(ko::sounds::kTap)))
        audio_->PlayOneShot(clip, ko::mathf::Clamp(speed / 6.0f, 0.15f, 1.0f));
}
