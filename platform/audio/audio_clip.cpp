/*
 * Holds mono samples that a stored function writes on demand, and can drop them and make them
 * again later. A non-empty pending_ means the samples are not made: EnsureSamples runs it,
 * ReleaseSamples restores it from make_, and length works from a measured count meanwhile. The
 * readers here, Peak, Rms and ToWav, call EnsureSamples first.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/engine.h"

namespace ko {

std::shared_ptr<AudioClip> AudioClip::Synthesised(std::string name, std::function<void(AudioClip&)> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->make_ = make;
    clip->pending_ = std::move(make);
    if (!Engine::Exists() || !Engine::Current().settings.headless) clip->EnsureSamples();
    return clip;
}

void AudioClip::EnsureSamples() const {
    if (!pending_) return;
    // Emptied before the call, so a maker that itself reads the clip, say through Peak, returns
    // from EnsureSamples at once instead of recursing.
    auto make = std::move(pending_);
    pending_ = nullptr;
    make(const_cast<AudioClip&>(*this));
}

bool AudioClip::ReleaseSamples() const {
    if (!make_ || pending_) return false;
    // At least 1, because 0 means "not measured" to length().
    measured_ = std::max<size_t>(1, samples.size());  // its length stays known
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<float>().swap(samples);
    pending_ = make_;
    return true;
}

float AudioClip::length() const {
    if (sampleRate <= 0) return 0;
    if (pending_ && measured_ == 0) {
        // The probe takes this clip's rate, and its Grow only records the largest count, so
        // pending_ stays set.
        AudioClip probe;
        probe.sampleRate = sampleRate;
        probe.measuring_ = true;
        pending_(probe);
        measured_ = std::max<size_t>(1, probe.measuredCount_);
    }
    size_t n = pending_ ? measured_ : samples.size();
    return static_cast<float>(n) / static_cast<float>(sampleRate);
}

void AudioClip::Grow(size_t count) {
    if (measuring_) {
        measuredCount_ = std::max(measuredCount_, count);
    } else if (samples.size() < count) {
        samples.resize(count, 0.0f);
    }
}

float AudioClip::Peak() const {
    EnsureSamples();
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float AudioClip::Rms() const {
    EnsureSamples();
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

std::vector<unsigned char> AudioClip::ToWav() const {
    EnsureSamples();
    std::vector<unsigned char> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<unsigned char>(v & 0xFF));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(t[i]));
    };
    uint32_t rate = static_cast<uint32_t>(std::max(1, sampleRate));
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + dataBytes);
    tag("RIFF");
    // Counts what follows this field: 100 samples give 200 data bytes, 236 here and a 244-byte
    // file.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float s : samples) {
        // NaN and infinities become silence; 0.5 is written as 16384, -1 as -32767.
        float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

}  // namespace ko
