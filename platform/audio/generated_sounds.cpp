#include "platform/audio/generated_sounds.h"

#include <algorithm>

#include <string>

#include "platform/audio/sound_synth.h"
#include "platform/engine/engine.h"

namespace ko::sounds {

namespace {

using synth::AddNoise;
using synth::AddTone;
using synth::Envelope;
using synth::Noise;
using synth::Shape;
using synth::Tone;

// Equal-tempered pitch from a MIDI note number (69 = A4 = 440 Hz).
float Note(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

void Finish(AudioClip& c, float peak) {
    synth::SoftClip(c);
    synth::Normalize(c, peak);
    synth::FadeEdges(c, 0.003f);
}

// A plucky note: a bright square an octave down blended with a sine for body.
void Pluck(AudioClip& c, float start, float duration, int midi, float amp) {
    Envelope e{0.004f, duration * 0.45f, 0.03f};
    AddTone(c, {start, duration, Note(midi), 0, amp, Shape::Triangle, e});
    AddTone(c,
            {start, duration, Note(midi), 0, amp * 0.35f, Shape::Square, {0.004f, duration * 0.2f, 0.03f}});
    AddTone(
        c,
        {start, duration, Note(midi + 12), 0, amp * 0.15f, Shape::Sine, {0.002f, duration * 0.15f, 0.03f}});
}

void Jingle(AudioClip& c) {
    // A rising major arpeggio into a held bright chord, with a sparkle on top.
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Pluck(c, 0.11f * static_cast<float>(i), 0.22f, run[i], 0.5f);
    float chord = 0.46f;
    for (int n : {84, 88, 91}) Pluck(c, chord, 0.85f, n, 0.32f);
    for (int i = 0; i < 6; ++i)
        AddTone(c, {chord + 0.06f * static_cast<float>(i),
                    0.18f,
                    Note(96 + (i % 3) * 4),
                    0,
                    0.07f,
                    Shape::Sine,
                    {0.002f, 0.05f, 0.02f}});
    Finish(c, 0.85f);
}

void Shatter(AudioClip& c) {
    // The crack: a bright burst of noise. Then shards: many short high pings falling out.
    AddNoise(c, {0, 0.5f, 1.0f, {0.001f, 0.07f, 0.05f}, 0.9f, 0.25f, 11});
    AddNoise(c, {0, 0.9f, 0.35f, {0.02f, 0.25f, 0.1f}, 0.6f, 0.05f, 12});
    RandomEngine rng(1234);
    for (int i = 0; i < 28; ++i) {
        float start = 0.01f + 0.7f * rng.NextFloatInclusive() * rng.NextFloatInclusive();  // dense early
        float f = 2200.0f + 4800.0f * rng.NextFloatInclusive();
        float amp = 0.12f + 0.15f * rng.NextFloatInclusive();
        AddTone(c, {start, 0.12f, f, f * 0.97f, amp, Shape::Sine, {0.0005f, 0.03f, 0.02f}});
    }
    Finish(c, 0.9f);
}

void Shot(AudioClip& c) {
    // A hard transient, a fast-decaying blast and a low thump, then a dull echo tail.
    AddNoise(c, {0, 0.012f, 1.0f, {0.0002f, 0.003f, 0.004f}, 1.0f, 0.0f, 21});
    AddNoise(c, {0, 0.3f, 0.8f, {0.0005f, 0.035f, 0.05f}, 0.7f, 0.02f, 22});
    AddTone(c, {0, 0.22f, 110.0f, 45.0f, 0.7f, Shape::Sine, {0.001f, 0.06f, 0.05f}});
    AddNoise(c, {0.03f, 0.45f, 0.18f, {0.03f, 0.12f, 0.1f}, 0.08f, 0.0f, 23});
    Finish(c, 0.95f);
}

void Tap(AudioClip& c) {
    AddTone(c, {0, 0.06f, 1300.0f, 800.0f, 0.6f, Shape::Sine, {0.0008f, 0.012f, 0.01f}});
    AddNoise(c, {0, 0.02f, 0.15f, {0.0005f, 0.004f, 0.01f}, 0.5f, 0.1f, 31});
    Finish(c, 0.5f);
}

void Whistle(AudioClip& c) {
    // A pea whistle: a high tone with the pea's fast warble, and some breath.
    Envelope e{0.025f, 0, 0.08f};
    AddTone(c, {0, 0.7f, 2900.0f, 2800.0f, 0.6f, Shape::Sine, e, 28.0f, 0.035f});
    AddTone(c, {0, 0.7f, 5800.0f, 5600.0f, 0.08f, Shape::Sine, e, 28.0f, 0.035f});
    AddNoise(c, {0, 0.7f, 0.12f, e, 0.5f, 0.2f, 41});
    Finish(c, 0.75f);
}

void Lose(AudioClip& c) {
    // Three falling notes and a long sagging one: the classic sad trombone shape.
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        float s = 0.32f * static_cast<float>(i);
        AddTone(c, {s, 0.3f, Note(notes[i]), 0, 0.45f, Shape::Saw, {0.02f, 0.5f, 0.06f}});
        AddTone(c, {s, 0.3f, Note(notes[i] - 12), 0, 0.3f, Shape::Triangle, {0.02f, 0.5f, 0.06f}});
    }
    AddTone(c, {0.96f, 0.9f, Note(64), Note(62), 0.45f, Shape::Saw, {0.02f, 0.8f, 0.25f}, 5.0f, 0.02f});
    AddTone(c, {0.96f, 0.9f, Note(52), Note(50), 0.3f, Shape::Triangle, {0.02f, 0.8f, 0.25f}, 5.0f, 0.02f});
    // Soften the saw's buzz a little.
    float low = 0;
    for (float& s : c.samples) s = low += 0.35f * (s - low);
    Finish(c, 0.7f);
}

void Beep(AudioClip& c, float frequency, float duration) {
    AddTone(c, {0, duration, frequency, 0, 0.5f, Shape::Sine, {0.004f, 0, 0.04f}});
    AddTone(c, {0, duration, frequency * 2, 0, 0.12f, Shape::Square, {0.004f, duration * 0.3f, 0.04f}});
    Finish(c, 0.6f);
}

void Thud(AudioClip& c) {
    AddTone(c, {0, 0.25f, 130.0f, 48.0f, 0.8f, Shape::Sine, {0.002f, 0.07f, 0.05f}});
    AddNoise(c, {0, 0.12f, 0.4f, {0.001f, 0.025f, 0.04f}, 0.12f, 0.0f, 51});
    Finish(c, 0.8f);
}

void Whoosh(AudioClip& c) {
    // Noise that swells and fades; a rising then falling band gives it movement.
    AddNoise(c, {0, 0.4f, 0.8f, {0.16f, 0.09f, 0.2f}, 0.25f, 0.03f, 61});
    AddNoise(c, {0.05f, 0.3f, 0.4f, {0.12f, 0.07f, 0.15f}, 0.5f, 0.1f, 62});
    Finish(c, 0.55f);
}

}  // namespace

std::shared_ptr<AudioClip> Generate(std::string_view path) {
    auto known = std::find(kAll.begin(), kAll.end(), path);
    if (known == kAll.end()) return nullptr;
    // The table's own text: `path` may view a string that is gone by the time the clip is made.
    return AudioClip::Synthesised(std::string(path), [path = *known](AudioClip& clip) {
        if (path == kJingle)
            Jingle(clip);
        else if (path == kShatter)
            Shatter(clip);
        else if (path == kShot)
            Shot(clip);
        else if (path == kTap)
            Tap(clip);
        else if (path == kWhistle)
            Whistle(clip);
        else if (path == kLose)
            Lose(clip);
        else if (path == kBeep)
            Beep(clip, 880.0f, 0.14f);
        else if (path == kBeepGo)
            Beep(clip, 1760.0f, 0.4f);
        else if (path == kThud)
            Thud(clip);
        else if (path == kWhoosh)
            Whoosh(clip);
    });
}

void RegisterAll() {
    for (std::string_view path : kAll) Resources::Register<AudioClip>(std::string(path), Generate(path));
}

}  // namespace ko::sounds
