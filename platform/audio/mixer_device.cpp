#include "platform/audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace ko {

namespace {

constexpr int kChannels = 32;

int MixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

void MixerDevice::ChunkDeleter::operator()(void* chunk) const {
    Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

std::unique_ptr<MixerDevice> MixerDevice::Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerDevice> d(new MixerDevice());
    d->channels_ = Mix_AllocateChannels(kChannels);
    return d;
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    chunks_.clear();  // chunks go before the device they were converted for
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* MixerDevice::ChunkFor(const AudioClipPtr& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
    std::vector<unsigned char> wav = clip->ToWav();
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Debug::Log(Format("audio: clip '{0}' could not be loaded: {1}", clip->name, Mix_GetError()));
        return nullptr;
    }
    chunks_.emplace(clip, std::unique_ptr<void, ChunkDeleter>(chunk));
    return chunk;
}

int MixerDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    return channel;
}

bool MixerDevice::IsPlaying(int channel, const AudioClipPtr& clip) const {
    if (channel < 0 || channel >= channels_) return false;
    auto it = chunks_.find(clip);
    return it != chunks_.end() && Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.get();
}

void MixerDevice::Halt(int channel) {
    if (channel >= 0 && channel < channels_) Mix_HaltChannel(channel);
}

void MixerDevice::SetVolume(int channel, float volume) {
    if (channel >= 0 && channel < channels_) Mix_Volume(channel, MixVolume(volume));
}

}  // namespace ko
