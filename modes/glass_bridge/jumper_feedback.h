#pragma once
// What a jump looks and sounds like: a whoosh as the jumper leaves, a puff of dust and a
// thud where it lands. Sits on every jumper's template; the jump rules call it.
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/render/particle_burst.h"

class JumperFeedback : public ko::Component {
public:
    ko::Ref<ko::AudioSource> audioSource;
    ko::Ref<ko::ParticleBurst> dust;
    ko::AudioClipPtr jumpClip, landClip;
    float volume = 1.0f;  // the crowd's jumps are heard softer than the player's own

    void OnJump();
    void OnLand();
};
