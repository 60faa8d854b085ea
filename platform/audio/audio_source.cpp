/*
 * Ties one replaceable playback to the component's life: Play starts it, Update passes on volume
 * changes and OnDisable ends it. PlayOneShot keeps no handle, so its sounds cannot be stopped from
 * here.
 */
#include "platform/audio/audio_source.h"

namespace ko {

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    AudioSystem& audio = AudioSystem::Get();
    audio.Stop(playback_);
    playback_ = audio.Start(clip, volume, loop, false, name());
}

void AudioSource::Stop() {
    AudioSystem::Get().Stop(playback_);
}

bool AudioSource::isPlaying() const {
    return playback_.id && AudioSystem::Get().IsPlaying(playback_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    AudioSystem::Get().Start(oneShot, volume * volumeScale, false, true, name());
}

// Fields are set after the component is added, so the first play waits for Start.
void AudioSource::Start() {
    started_ = true;
    // A Play made before Start has already set the id, and its sound is not restarted here.
    if (playOnAwake && !playback_.id) Play();
}

void AudioSource::OnEnable() {
    if (started_ && playOnAwake) Play();
}

void AudioSource::Update() {
    if (playback_.id && playback_.volume != volume) AudioSystem::Get().SetVolume(playback_, volume);
}

void AudioSource::OnDisable() {
    if (playback_.id) Stop();
}

}  // namespace ko
