#pragma once
// The water under the bridge: whatever falls in makes a splash. A character that lands in it
// goes under and is gone a moment later; glass pieces just plop.
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/render/particle_burst.h"

class WaterSplash : public ko::Component {
public:
    static constexpr float kSinkDepth = 1.6f;
    static constexpr float kSinkSeconds = 0.9f;

    ko::Ref<ko::ParticleBurst> spray;
    ko::Ref<ko::AudioSource> audioSource;
    ko::AudioClipPtr splashClip;
    float surfaceHeight = 0;

    int splashes() const { return splashes_; }

    void OnTriggerEnter(ko::Collider& other) override;

private:
    void Splash(ko::Vector3 at, int particles, float volume);
    int splashes_ = 0;
};
