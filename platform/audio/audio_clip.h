#pragma once
// A sound held in memory: mono samples in [-1, 1]. Clips are generated at start (no sound
// files) and registered as named resources, e.g. Resources::Load<AudioClip>("Sound/Shot").
#include <memory>
#include <string>
#include <vector>

namespace ko {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
    float Peak() const;
    float Rms() const;
    // 16-bit mono PCM in a RIFF/WAVE container, which is what the mixer loads from memory.
    std::vector<unsigned char> ToWav() const;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ko
