#pragma once
// The game's sound output: the overall volume and mute, the device, and a log of what was
// played (tests and the headless run read it). There is no listener object: every sound
// plays at its own volume times the overall volume.
//
// The device opens on the first sound. Without one (no sound hardware, SDL_AUDIODRIVER=dummy
// refused, or SetDeviceEnabled(false) in a headless run) everything works the same and
// nothing is heard; one debug log line says why.
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/engine.h"

namespace ko {

class MixerDevice;

struct AudioPlayRecord {
    std::string clip;         // the clip's name (its resource path for the generated sounds)
    std::string source;       // the object of the playing source; empty for a direct play
    float volume = 1;         // as asked for (source volume times any one-shot scale)
    float audibleVolume = 1;  // after the overall volume and mute
    bool loop = false;
    bool oneShot = false;
    long long frame = 0;
};

// A started sound, held by whoever may stop it.
struct AudioPlayback {
    uint64_t id = 0;
    int channel = -1;
    AudioClipPtr clip;
    double endTime = 0;  // unscaled game time; infinity for a loop
    float volume = 1;
};

class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The overall volume in [0, 1] (values outside are clamped); applies to playing sounds too.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    static void SetMute(bool mute);
    static bool IsMuted();
    // Whether a sound device is open (false before the first sound and when there is none).
    static bool HasDevice();
    // Before the first sound: false keeps the device closed (headless runs); a device
    // already open is closed.
    static void SetDeviceEnabled(bool enabled);

    // Plays `clip` once, not tied to any source (interface clicks). Returns false for a null clip.
    static bool PlayClip(const AudioClipPtr& clip, float volume = 1.0f);

    // The most recent plays, oldest first (at most kPlayLogSize of them).
    static const std::deque<AudioPlayRecord>& PlayLog();
    static void ClearPlayLog();
    // How many plays of the clip named `clip` the log holds.
    static int PlayCount(std::string_view clip);
    static constexpr size_t kPlayLogSize = 256;

    // --- used by AudioSource ---
    static AudioSystem& Get();
    AudioPlayback Start(const AudioClipPtr& clip, float volume, bool loop, bool oneShot,
                        std::string_view source);
    bool IsPlaying(const AudioPlayback& p) const;
    void Stop(AudioPlayback& p);
    void SetVolume(AudioPlayback& p, float volume);

private:
    float Audible(float volume) const;
    bool EnsureDevice();
    void ApplyMasterVolume();

    float master_ = 1.0f;
    bool muted_ = false;
    bool deviceEnabled_ = true;
    bool deviceTried_ = false;
    std::unique_ptr<MixerDevice> device_;
    std::vector<uint64_t> channelOwner_;  // the playback id each channel was last given
    std::vector<float> channelVolume_;    // its volume before the overall volume
    uint64_t nextId_ = 1;
    std::deque<AudioPlayRecord> log_;
};

}  // namespace ko
