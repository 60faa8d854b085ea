#pragma once
// One shot tracer: a two-point line from the gun to the runner, shown for 0.3 s with the
// crack of the shot and a puff where it hits. The stage controller keeps a pool of them.
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_burst.h"

class BulletLineLogic : public ko::Component {
public:
    static constexpr float kShowSeconds = 0.3f;

    ko::Ref<ko::LineRenderer> lineRenderer;  // on this object
    bool inUse = false;
    // The shot's sound and the hit's puff, when the template has them (on this object).
    ko::Ref<ko::AudioSource> audioSource;
    ko::AudioClipPtr shotClip;
    ko::Ref<ko::ParticleBurst> hitBurst;
    int hitParticles = 30;

    void Show(ko::Vector3 from, ko::Vector3 to);
    void Hidden();

    void Awake() override;
};
