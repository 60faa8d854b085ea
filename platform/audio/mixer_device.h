#pragma once
// The sound device, through SDL2_mixer. Only the audio system talks to it; nothing of SDL
// shows in this header. Opening fails softly (no device, no driver): the caller then plays
// silently.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ko {

class MixerDevice {
public:
    // nullptr when there is no usable device; `why` says what failed.
    static std::unique_ptr<MixerDevice> Open(std::string& why);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    // The channel the clip plays on, or -1 (no free channel, a clip the mixer refused).
    int Play(const AudioClipPtr& clip, float volume, bool loop);
    // Whether `channel` is still playing `clip` (and not something started after it).
    bool IsPlaying(int channel, const AudioClipPtr& clip) const;
    void Halt(int channel);
    void SetVolume(int channel, float volume);
    int channelCount() const { return channels_; }

private:
    MixerDevice() = default;
    struct ChunkDeleter {
        void operator()(void* chunk) const;
    };
    void* ChunkFor(const AudioClipPtr& clip);

    int channels_ = 0;
    // Keyed by the clip, which is kept alive so its address is never reused while cached.
    std::unordered_map<AudioClipPtr, std::unique_ptr<void, ChunkDeleter>> chunks_;
};

}  // namespace ko
