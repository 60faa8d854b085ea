/*
 * Starts, tracks and stops sounds, with or without a device. Start gives each playback a fresh id
 * and notes it in channelOwner_ for the channel the device chose, so IsPlaying, Stop and SetVolume
 * can tell whether that channel is still theirs. channelVolume_ keeps volumes before the overall
 * volume, so a change of master or mute can be worked out again. Without a device, unscaled time
 * against endTime decides what is playing.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/mixer_device.h"

namespace ko {

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Get() {
    return Engine::Current().GetSystem<AudioSystem>();
}

void AudioSystem::SetMasterVolume(float volume) {
    AudioSystem& a = Get();
    a.master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    a.ApplyMasterVolume();
}

float AudioSystem::MasterVolume() {
    return Get().master_;
}

void AudioSystem::SetMute(bool mute) {
    AudioSystem& a = Get();
    a.muted_ = mute;
    a.ApplyMasterVolume();
}

bool AudioSystem::IsMuted() {
    return Get().muted_;
}

bool AudioSystem::HasDevice() {
    return Get().device_ != nullptr;
}

void AudioSystem::SetDeviceEnabled(bool enabled) {
    AudioSystem& a = Get();
    a.deviceEnabled_ = enabled;
    if (!enabled) {
        a.device_.reset();
        a.channelOwner_.clear();
        a.channelVolume_.clear();
    }
    // Lets the next Start try to open a device again, even after an earlier failure.
    a.deviceTried_ = false;
}

bool AudioSystem::PlayClip(const AudioClipPtr& clip, float volume) {
    if (!clip) return false;
    Get().Start(clip, volume, false, true, {});
    return true;
}

const std::deque<AudioPlayRecord>& AudioSystem::PlayLog() {
    return Get().log_;
}

void AudioSystem::ClearPlayLog() {
    Get().log_.clear();
}

int AudioSystem::PlayCount(std::string_view clip) {
    const auto& log = Get().log_;
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const AudioPlayRecord& r) { return r.clip == clip; }));
}

float AudioSystem::Audible(float volume) const {
    // The sound's own volume is capped before the overall volume applies: 2 at a master of 0.5
    // gives 0.5, not 1.
    return muted_ ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * master_;
}

bool AudioSystem::EnsureDevice() {
    // A failed open is remembered, so later sounds do not repeat the attempt or the log line.
    if (device_ || deviceTried_ || !deviceEnabled_) return device_ != nullptr;
    deviceTried_ = true;
    std::string why;
    device_ = MixerDevice::Open(why);
    if (!device_) {
        Debug::Log(Format("audio: no sound device ({0}); playing silently", why));
        return false;
    }
    channelOwner_.assign(static_cast<size_t>(device_->channelCount()), 0);
    channelVolume_.assign(static_cast<size_t>(device_->channelCount()), 0.0f);
    return true;
}

void AudioSystem::ApplyMasterVolume() {
    if (!device_) return;
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (channelOwner_[ch]) device_->SetVolume(static_cast<int>(ch), Audible(channelVolume_[ch]));
}

AudioPlayback AudioSystem::Start(const AudioClipPtr& clip, float volume, bool loop, bool oneShot,
                                 std::string_view source) {
    AudioPlayback p;
    if (!clip) return p;
    volume = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    p.id = nextId_++;
    p.clip = clip;
    p.volume = volume;
    // Set even when a device plays the sound, so the handle still has an answer if the device is
    // closed later.
    p.endTime =
        loop ? std::numeric_limits<double>::infinity() : Engine::Current().time.unscaledTime + clip->length();
    if (EnsureDevice()) {
        p.channel = device_->Play(clip, Audible(volume), loop);
        if (p.channel >= 0 && static_cast<size_t>(p.channel) < channelOwner_.size()) {
            // When the mixer reuses a channel, the new id replaces the old one, and from then on
            // the older handle counts as finished.
            channelOwner_[static_cast<size_t>(p.channel)] = p.id;
            channelVolume_[static_cast<size_t>(p.channel)] = volume;
        }
    }
    log_.push_back({clip->name, std::string(source), volume, Audible(volume), loop, oneShot,
                    Engine::Current().time.frameCount});
    while (log_.size() > kPlayLogSize) log_.pop_front();
    return p;
}

bool AudioSystem::IsPlaying(const AudioPlayback& p) const {
    if (!p.id) return false;
    if (device_) {
        auto ch = static_cast<size_t>(p.channel);
        // A sound that ends by itself leaves its id in channelOwner_, so the device must also
        // confirm that the clip is still sounding.
        return p.channel >= 0 && ch < channelOwner_.size() && channelOwner_[ch] == p.id &&
               device_->IsPlaying(p.channel, p.clip);
    }
    return Engine::Current().time.unscaledTime < p.endTime;
}

void AudioSystem::Stop(AudioPlayback& p) {
    // If playback 7 ended and 9 now has its channel, stopping 7 leaves 9 sounding. The handle is
    // emptied either way.
    if (device_ && IsPlaying(p)) {
        device_->Halt(p.channel);
        channelOwner_[static_cast<size_t>(p.channel)] = 0;
    }
    p = AudioPlayback{};
}

void AudioSystem::SetVolume(AudioPlayback& p, float volume) {
    p.volume = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    if (device_ && IsPlaying(p)) {
        channelVolume_[static_cast<size_t>(p.channel)] = p.volume;
        device_->SetVolume(p.channel, Audible(p.volume));
    }
}

}  // namespace ko
