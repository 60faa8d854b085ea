#pragma once
// The few building blocks the generated sounds are made of: tones with a pitch glide and an
// envelope, filtered noise, and the finishing touches (normalising, click-free edges). All
// of it writes into an AudioClip; noise comes from a seeded generator, so a sound is the
// same on every start.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace ko::synth {

enum class Shape : uint8_t { Sine = 0, Triangle = 1, Square = 2, Saw = 3 };

// Attack, then an exponential decay with time constant `decay` (0: hold), then a linear
// release at the very end of the note.
struct Envelope {
    float attack = 0.005f;
    float decay = 0;
    float release = 0.02f;
};

struct Tone {
    float start = 0;  // seconds into the clip
    float duration = 0.2f;
    float frequency = 440;
    float endFrequency = 0;  // 0: no glide
    float amplitude = 0.5f;
    Shape shape = Shape::Sine;
    Envelope envelope;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
};

struct Noise {
    float start = 0;
    float duration = 0.2f;
    float amplitude = 0.5f;
    Envelope envelope;
    float lowpass = 1.0f;   // one-pole coefficient in (0, 1]; 1 lets everything through
    float highpass = 0.0f;  // one-pole coefficient in [0, 1); 0 takes nothing away
    uint64_t seed = 1;
};

// Grows the clip to `seconds` (silence) if it is shorter.
void Reserve(AudioClip& clip, float seconds);
void AddTone(AudioClip& clip, const Tone& tone);
void AddNoise(AudioClip& clip, const Noise& noise);
// Scales so the loudest sample reaches `peak`.
void Normalize(AudioClip& clip, float peak);
// Short fades at both ends so the sound starts and stops without a click.
void FadeEdges(AudioClip& clip, float seconds);
// Hard limit to [-1, 1] with a soft knee, after mixing many layers.
void SoftClip(AudioClip& clip);

// How a made sound is finished once its layers are in: limited, scaled so its loudest sample
// reaches `peak`, and faded at both ends.
struct Finish {
    bool softClip = true;
    float peak = 0.8f;
    float fadeSeconds = 0.003f;
};

// A clip named `name` that `layers` writes and `finish` completes. Made when first needed in a
// run that hears nothing, at once in one with sound (AudioClip::Synthesised).
std::shared_ptr<AudioClip> Made(std::string name, std::function<void(AudioClip&)> layers, Finish finish = {});

}  // namespace ko::synth
