/*
 * Synthesises the mode's clips from layered tones and noise instead of loading recordings. Each
 * public function hands Cached a resource path and a function that adds the layers, and Cached
 * passes both on to the scene kit's sound lookup.
 */
#include "modes/guess_order/guess_order_sounds.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "modes/guess_order/guess_order_stage_manager.h"
#include "modes/scene_kit/scene_sound.h"
#include "platform/audio/sound_synth.h"

namespace guess_order_content {

namespace {

using ko::synth::Envelope;
using ko::synth::Shape;

// Equal temperament from A = 440 Hz at note 69: twelve steps double the pitch, so note 72 gives
// 440 * 2^(3/12), about 523 Hz.
float Note(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// The maker holds `layers` by reference, so it must have run by the time this call returns.
ko::AudioClipPtr Cached(const std::string& path, const std::function<void(ko::AudioClip&)>& layers) {
    return scene_kit::Sound(path, [&](std::string_view p) {
        return ko::synth::Made(std::string(p), layers, {.fadeSeconds = 0.004f});
    });
}

}  // namespace

ko::AudioClipPtr LampTone(int index) {
    // C, E and G: a bell-like sine with a soft octave above.
    const int notes[] = {72, 76, 79};
    // Clamped so that the table is not read out of bounds: -1 gives 72 and 5 gives 79.
    int midi = notes[index < 0 ? 0 : index > 2 ? 2 : index];
    return Cached("Sound/Mode8GuessOrder/Tone" + std::to_string(index + 1), [midi](ko::AudioClip& c) {
        ko::synth::AddTone(c, {0, 0.65f, Note(midi), 0, 0.6f, Shape::Sine, Envelope{0.006f, 0.32f, 0.08f}});
        ko::synth::AddTone(
            c, {0, 0.4f, Note(midi + 12), 0, 0.18f, Shape::Triangle, Envelope{0.004f, 0.12f, 0.06f}});
    });
}

ko::AudioClipPtr WrongBuzz() {
    return Cached("Sound/Mode8GuessOrder/Wrong", [](ko::AudioClip& c) {
        // Two low, rough blasts falling a little: unmistakably wrong.
        for (float start : {0.0f, 0.2f})
            ko::synth::AddTone(c, {start, 0.18f, 150, 120, 0.6f, Shape::Saw, Envelope{0.004f, 0, 0.03f}});
        // The low layer lasts 0.38 s, the end of the second blast (0.2 + 0.18), so it lies under
        // both.
        ko::synth::AddTone(c, {0, 0.38f, 75, 70, 0.3f, Shape::Square, Envelope{0.004f, 0.3f, 0.05f}});
    });
}

ko::AudioClipPtr DoorRumble() {
    // Victory plays the doors by this same constant, so the clip has to be made under it.
    return Cached(GuessOrderStageManager::kDoorSound, [](ko::AudioClip& c) {
        ko::synth::AddNoise(c, {0, 1.1f, 0.5f, Envelope{0.08f, 0.5f, 0.2f}, 0.06f, 0.0f, 8});
        ko::synth::AddTone(c, {0, 1.0f, 55, 48, 0.35f, Shape::Triangle, Envelope{0.05f, 0.5f, 0.2f}});
    });
}

}  // namespace guess_order_content
