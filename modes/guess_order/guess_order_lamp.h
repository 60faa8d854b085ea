#pragma once
// The lit face of one lamp: its glow, its halo and its tone. It sits on the lamp's light
// object, so every time the stage switches the light on (or off and on again) the flash
// starts over: the halo swells, the tone sounds and the flash is counted.
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

class GuessOrderLamp : public ko::Component {
public:
    ko::Ref<ko::Transform> halo;  // swells from small to full at every flash
    ko::Ref<ko::AudioSource> audioSource;
    ko::AudioClipPtr tone;

    // Flashes since the scene began: what a player has seen and heard.
    int flashes() const { return flashes_; }

    void OnEnable() override;

private:
    int flashes_ = 0;
};
