#pragma once
// The boss fight's hit feedback: a white flash on the figure struck, a short shake of the
// camera, and the bursts of a collected pick-up.
#include "platform/engine/object.h"

namespace boss_fight_fx {

// Turns every mesh of `figure` white for a moment.
void Flash(ko::GameObject& figure);
// Shakes the main camera for a moment (it keeps its own position otherwise).
void Shake();
// Sparkles where a pick-up was taken: green for health, red for harm.
void PickUpBurst(ko::Vector3 at, bool good);

// Rides on the camera; offsets it for a moment after a hit and puts it back.
class CameraShake : public ko::Component {
public:
    float duration = 0.22f;
    float amplitude = 0.12f;

    void Kick() { left_ = duration; }
    void LateUpdate() override;

private:
    float left_ = 0;
    ko::Vector3 applied_;
    ko::Vector3 written_;
};

}  // namespace boss_fight_fx
