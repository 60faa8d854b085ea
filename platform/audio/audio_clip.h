#pragma once
// A sound held in memory: mono samples in [-1, 1]. Clips are generated at start (no sound
// files) and registered as named resources, e.g. Resources::Load<AudioClip>("Sound/Shot").
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ko {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    // A synthesised clip may not have made them yet: read them after EnsureSamples().
    mutable std::vector<float> samples;

    // A clip whose samples `make` writes when they are first needed (played, measured): a
    // headless run, which hears nothing, makes only those it plays. A run with sound makes
    // it at once.
    static std::shared_ptr<AudioClip> Synthesised(std::string name, std::function<void(AudioClip&)> make);
    void EnsureSamples() const;
    // The mixer has its own copy: a synthesised clip gives its samples back (they are made
    // again if something reads them). False, keeping them, for any other clip.
    bool ReleaseSamples() const;

    // Seconds. A clip not made yet is measured without being made: the synthesiser then only
    // sizes it (see Measuring()).
    float length() const;
    // Whether this clip is only being measured: the synthesiser sizes it and skips the sound.
    bool Measuring() const { return measuring_; }
    // Room for at least `count` samples, zeros where new; a clip being measured only counts
    // them, so measuring allocates nothing.
    void Grow(size_t count);
    float Peak() const;
    float Rms() const;
    // 16-bit mono PCM in a RIFF/WAVE container, which is what the mixer loads from memory.
    std::vector<unsigned char> ToWav() const;

private:
    mutable std::function<void(AudioClip&)> pending_;
    std::function<void(AudioClip&)> make_;  // a synthesised clip's maker, kept to make it again
    mutable size_t measured_ = 0;           // samples of a clip not made yet, once measured
    bool measuring_ = false;
    size_t measuredCount_ = 0;  // what Grow asked of a clip being measured
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ko
