#include "modes/glass_bridge/glass_bridge_sounds.h"

#include <memory>
#include <string>

#include "platform/audio/sound_synth.h"

namespace glass_bridge_content {

std::shared_ptr<ko::AudioClip> MakeSplashSound() {
    using namespace ko::synth;
    return Made(std::string(kSplashSound), [](ko::AudioClip& c) {
        // The slap on the surface, the rushing spray, and a low gulp as the water closes.
        AddNoise(c, {0, 0.08f, 1.0f, {0.001f, 0.02f, 0.03f}, 0.7f, 0.05f, 71});
        AddNoise(c, {0.02f, 0.7f, 0.6f, {0.03f, 0.2f, 0.25f}, 0.3f, 0.02f, 72});
        AddTone(c, {0.05f, 0.3f, 160.0f, 70.0f, 0.5f, Shape::Sine, {0.01f, 0.09f, 0.08f}});
        AddTone(c, {0.22f, 0.12f, 320.0f, 520.0f, 0.18f, Shape::Sine, {0.005f, 0.04f, 0.03f}});
    });
}

std::shared_ptr<ko::AudioClip> MakeFlashSound() {
    using namespace ko::synth;
    return Made(std::string(kFlashSound),
                [](ko::AudioClip& c) {
                    // A clear bell-like ping with a faint fifth above it.
                    AddTone(c, {0, 0.35f, 1568.0f, 0, 0.5f, Shape::Sine, {0.002f, 0.12f, 0.05f}});
                    AddTone(c, {0, 0.3f, 2349.0f, 0, 0.16f, Shape::Sine, {0.002f, 0.08f, 0.05f}});
                },
                {.peak = 0.6f});
}

}  // namespace glass_bridge_content
