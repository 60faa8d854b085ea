#include "modes/candy/candy_sounds.h"

#include <functional>
#include <memory>
#include <string>

#include "modes/scene_kit/scene_sound.h"
#include "platform/audio/sound_synth.h"

namespace candy_sounds {

namespace {

using ko::synth::Envelope;

// The layers of the sound under `path`; empty for a path that is not candy's.
std::function<void(ko::AudioClip&)> Layers(std::string_view path) {
    if (path == kScratch)  // a dry, high rasp
        return [](ko::AudioClip& c) {
            ko::synth::AddNoise(c, {0, 0.12f, 0.5f, Envelope{0.01f, 0.05f, 0.03f}, 0.55f, 0.6f, 11});
        };
    if (path == kWarn)  // a short low buzz: the needle digs in
        return [](ko::AudioClip& c) {
            ko::synth::AddTone(
                c, {0, 0.16f, 150, 120, 0.5f, ko::synth::Shape::Square, Envelope{0.003f, 0.08f, 0.03f}});
            ko::synth::AddNoise(c, {0, 0.1f, 0.3f, Envelope{0.002f, 0.04f, 0.02f}, 0.3f, 0.2f, 12});
        };
    if (path == kCrack)  // brittle sugar giving way: a sharp snap, then splinters
        return [](ko::AudioClip& c) {
            ko::synth::AddNoise(c, {0, 0.05f, 0.9f, Envelope{0.001f, 0.015f, 0.01f}, 0.9f, 0.5f, 13});
            for (int i = 0; i < 5; ++i)
                ko::synth::AddNoise(
                    c, {0.05f + 0.045f * i, 0.05f, 0.5f - 0.07f * i, Envelope{0.001f, 0.012f, 0.01f}, 0.8f,
                        0.6f, static_cast<uint64_t>(20 + i)});
        };
    if (path == kSnap)  // a clean click as a piece comes away
        return [](ko::AudioClip& c) {
            ko::synth::AddNoise(c, {0, 0.04f, 0.8f, Envelope{0.001f, 0.01f, 0.01f}, 0.95f, 0.4f, 14});
            ko::synth::AddTone(
                c, {0, 0.08f, 1800, 900, 0.25f, ko::synth::Shape::Sine, Envelope{0.001f, 0.02f, 0.02f}});
        };
    return {};
}

}  // namespace

ko::AudioClipPtr Get(std::string_view path) {
    return scene_kit::Sound(path, [](std::string_view p) -> std::shared_ptr<ko::AudioClip> {
        auto layers = Layers(p);
        return layers ? ko::synth::Made(std::string(p), std::move(layers)) : nullptr;
    });
}

}  // namespace candy_sounds
