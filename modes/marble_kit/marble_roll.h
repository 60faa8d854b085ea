#pragma once
// What makes a marble on sand feel like one: while it touches level ground, a rolling
// resistance slows it down (the contact friction keeps its spin matched to its speed), and
// a marble crawling slower than a few millimetres a second comes to rest instead of creeping
// on for ever; on a slope it simply rolls down. A click plays when it lands hard or strikes
// something.
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"

class MarbleRoll : public ko::Component {
public:
    float radius = 0.12f;
    // Rolling resistance as a share of gravity (sand is slow, about 0.2).
    float rollingResistance = 0.2f;
    float restSpeed = 0.03f;  // below this, on the ground, the marble stops

    // On the ground this fixed step (as of the last step).
    bool grounded() const { return grounded_; }
    // Dynamic, on the ground and not moving any more.
    bool AtRest() const;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(ko::Collider& other) override;

private:
    ko::Ref<ko::Rigidbody> body_;
    ko::Ref<ko::AudioSource> audio_;
    bool grounded_ = false;
    int stillSteps_ = 0;
    double lastClickAt_ = -1;
};
