/*
 * Adds tones and noise sample by sample into a clip and then finishes the result. Made ties the
 * steps together: its callback runs the caller's layers, which mix by adding to what is there,
 * then the limiter, the scaling and the edge fades. While a clip is only being measured, tones and
 * noise still call Reserve for their length but write no samples.
 */
#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/random.h"

namespace ko::synth {

namespace {

constexpr float kTau = 6.28318530718f;

size_t ToSample(const AudioClip& clip, float seconds) {
    return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(clip.sampleRate));
}

float EnvelopeAt(const Envelope& e, float t, float duration) {
    float a = e.attack > 0 ? std::min(1.0f, t / e.attack) : 1.0f;
    float d = e.decay > 0 ? std::exp(-std::max(0.0f, t - e.attack) / e.decay) : 1.0f;
    float r = e.release > 0 ? std::clamp((duration - t) / e.release, 0.0f, 1.0f) : 1.0f;
    return a * d * r;
}

float ShapeAt(Shape s, float phase) {  // phase in turns
    // Keeps only the fraction of a turn, so phase may go on growing. The triangle starts at its
    // top: p = 0 gives 1, p = 0.5 gives -1.
    float p = phase - std::floor(phase);
    switch (s) {
        case Shape::Sine:
            return std::sin(kTau * p);
        case Shape::Triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Shape::Square:
            return p < 0.5f ? 0.8f : -0.8f;
        case Shape::Saw:
            return 2.0f * p - 1.0f;
    }
    return 0;
}

}  // namespace

void Reserve(AudioClip& clip, float seconds) {
    clip.Grow(ToSample(clip, seconds));
}

void AddTone(AudioClip& clip, const Tone& tone) {
    Reserve(clip, tone.start + tone.duration);
    if (clip.Measuring()) return;
    size_t first = ToSample(clip, tone.start);
    size_t count = ToSample(clip, tone.duration);
    float dt = 1.0f / static_cast<float>(clip.sampleRate);
    // For a glide from 440 to 880, half way (u = 0.5) f is 440 * sqrt(2), about 622. Without a
    // glide the ratio is 1 and f stays put.
    float end = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
    double phase = 0;
    for (size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
        float t = static_cast<float>(i) * dt;
        float u = tone.duration > 0 ? t / tone.duration : 0;
        // Exponential glide sounds even to the ear.
        float f = tone.frequency * std::pow(end / tone.frequency, u);
        if (tone.vibratoDepth > 0) f *= 1.0f + tone.vibratoDepth * std::sin(kTau * tone.vibratoHz * t);
        // Summing each step keeps the wave unbroken while f changes; computing f * t instead would
        // make the phase jump.
        phase += static_cast<double>(f) * dt;
        clip.samples[first + i] += tone.amplitude * EnvelopeAt(tone.envelope, t, tone.duration) *
                                   ShapeAt(tone.shape, static_cast<float>(phase));
    }
}

void AddNoise(AudioClip& clip, const Noise& noise) {
    Reserve(clip, noise.start + noise.duration);
    if (clip.Measuring()) return;
    size_t first = ToSample(clip, noise.start);
    size_t count = ToSample(clip, noise.duration);
    float dt = 1.0f / static_cast<float>(clip.sampleRate);
    RandomEngine rng(noise.seed);
    float low = 0, lowForHigh = 0;
    for (size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
        float x = rng.NextFloatInclusive() * 2.0f - 1.0f;
        // low moves towards x by a fraction per sample: at 0.5, a steady 1 gives 0.5, then 0.75.
        // lowForHigh follows low the same way, and taking it off leaves the quick part.
        low += noise.lowpass * (x - low);
        lowForHigh += noise.highpass * (low - lowForHigh);
        float y = low - lowForHigh;
        float t = static_cast<float>(i) * dt;
        clip.samples[first + i] += noise.amplitude * EnvelopeAt(noise.envelope, t, noise.duration) * y;
    }
}

void Normalize(AudioClip& clip, float peak) {
    if (clip.Measuring()) return;
    float p = clip.Peak();
    // A silent clip has no peak to divide by.
    if (p <= 0) return;
    for (float& s : clip.samples) s *= peak / p;
}

void FadeEdges(AudioClip& clip, float seconds) {
    // At most half the clip, so the two fades do not overlap; an empty clip gives 0. With n = 4
    // the gains from each edge inwards are 0, 0.25, 0.5 and 0.75.
    size_t n = std::min(ToSample(clip, seconds), clip.samples.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        clip.samples[i] *= g;
        clip.samples[clip.samples.size() - 1 - i] *= g;
    }
}

void SoftClip(AudioClip& clip) {
    if (clip.Measuring()) return;
    for (float& s : clip.samples) s = std::tanh(s);
}

std::shared_ptr<AudioClip> Made(std::string name, std::function<void(AudioClip&)> layers, Finish finish) {
    return AudioClip::Synthesised(std::move(name), [layers = std::move(layers), finish](AudioClip& clip) {
        layers(clip);
        // Limiting changes the peak, so scaling comes after it; the fades only lower samples and
        // cannot push them back over the peak.
        if (finish.softClip) SoftClip(clip);
        Normalize(clip, finish.peak);
        FadeEdges(clip, finish.fadeSeconds);
    });
}

}  // namespace ko::synth
