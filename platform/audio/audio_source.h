#pragma once
// A sound emitter on an object. Play/Stop control its own clip (one at a time); PlayOneShot
// fires extra sounds that overlap and finish on their own, even if the source is disabled or
// destroyed meanwhile (a bursting glass panel goes on sounding after it is hidden).
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/object.h"

namespace ko {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1, times the overall volume; changes apply to the playing clip
    bool loop = false;
    bool playOnAwake = false;  // plays from the first frame, and again on every re-enable

    // (Re)starts `clip` from its beginning; does nothing without a clip or while disabled.
    void Play();
    void Stop();
    // True while `clip` started by Play sounds (one-shots do not count).
    bool isPlaying() const;
    // Plays `oneShot` once at volume * volumeScale, beside whatever the source plays.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    AudioPlayback playback_;
    bool started_ = false;
};

}  // namespace ko
