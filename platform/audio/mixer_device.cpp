/*
 * Plays clips on SDL_mixer channels through function pointers looked up at run time. Open checks
 * those pointers, starts SDL's audio and the device, and returns the object the other methods work
 * on. Play turns a clip into a chunk once, keeps it in chunks_ and starts it on a free channel;
 * the channel number it returns is what IsPlaying, Halt and SetVolume take. The destructor undoes
 * this in order, channels first and the SDL subsystem last.
 */
#include "platform/audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/shared_library.h"

namespace ko {

namespace {

constexpr int kChannels = 32;

// SDL_mixer, loaded with the first device: a run without sound never loads it, nor the
// decoders and sound servers it pulls in.
struct Mixer {
    // decltype only takes the type from the header and calls nothing, so these members need no
    // link against SDL_mixer.
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
    std::string error;  // empty when every function was found

    Mixer() {
        SharedLibrary& lib = Library();
        // The chain stops at the first name that is not found, and error then carries the
        // library's own text.
        bool all = lib.Get(OpenAudio, "Mix_OpenAudio") && lib.Get(CloseAudio, "Mix_CloseAudio") &&
                   lib.Get(AllocateChannels, "Mix_AllocateChannels") &&
                   lib.Get(LoadWAV_RW, "Mix_LoadWAV_RW") && lib.Get(FreeChunk, "Mix_FreeChunk") &&
                   lib.Get(PlayChannelTimed, "Mix_PlayChannelTimed") &&
                   lib.Get(HaltChannel, "Mix_HaltChannel") && lib.Get(Volume, "Mix_Volume") &&
                   lib.Get(Playing, "Mix_Playing") && lib.Get(GetChunk, "Mix_GetChunk");
        if (!all) error = "SDL_mixer not usable: " + lib.error();
    }
    static SharedLibrary& Library() {
        static SharedLibrary lib({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
        return lib;
    }
};

// Only reached once a device opened, so the functions are there.
const Mixer& MixLib() {
    static const Mixer mixer;
    return mixer;
}

// Maps 0..1 to SDL_mixer's 0..128, rounded to nearest: 0.7 gives 89.6 + 0.5, cut to 90. Values
// outside the range are clamped first.
int MixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

void MixerDevice::ChunkDeleter::operator()(void* chunk) const {
    MixLib().FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

std::unique_ptr<MixerDevice> MixerDevice::Open(std::string& why) {
    if (!MixLib().error.empty()) {
        why = MixLib().error;
        return nullptr;
    }
    // SDL counts subsystem starts, so a success here needs one SDL_QuitSubSystem: below when the
    // device fails, otherwise in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // Mono, as every clip is: a stereo device would hold each converted sound twice over.
    if (MixLib().OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerDevice> d(new MixerDevice());
    d->channels_ = MixLib().AllocateChannels(kChannels);
    return d;
}

MixerDevice::~MixerDevice() {
    // -1 means every channel; nothing may still be reading a chunk when the next line frees it.
    MixLib().HaltChannel(-1);
    chunks_.clear();  // chunks go before the device they were converted for
    MixLib().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* MixerDevice::ChunkFor(const AudioClipPtr& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.get();
    std::vector<unsigned char> wav = clip->ToWav();
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The 1 lets the mixer close rw, on failure too. The chunk has its own converted copy, so wav
    // may go when this returns.
    Mix_Chunk* chunk = rw ? MixLib().LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Debug::Log(Format("audio: clip '{0}' could not be loaded: {1}", clip->name, SDL_GetError()));
        return nullptr;
    }
    chunks_.emplace(clip, std::unique_ptr<void, ChunkDeleter>(chunk));
    clip->ReleaseSamples();  // the chunk is what plays
    return chunk;
}

int MixerDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
    if (!chunk) return -1;
    // Takes the first free channel and plays once (0) or for ever (-1), with no time limit.
    int channel = MixLib().PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    // A channel keeps the volume of its previous sound, so it is set on each start.
    if (channel >= 0) MixLib().Volume(channel, MixVolume(volume));
    return channel;
}

bool MixerDevice::IsPlaying(int channel, const AudioClipPtr& clip) const {
    if (channel < 0 || channel >= channels_) return false;
    auto it = chunks_.find(clip);
    // Both tests are needed: GetChunk still names the last chunk after it has ended, and Playing
    // is also true for another clip. One cached chunk per clip makes the pointers comparable.
    return it != chunks_.end() && MixLib().Playing(channel) && MixLib().GetChunk(channel) == it->second.get();
}

void MixerDevice::Halt(int channel) {
    // To SDL_mixer -1 means all channels, so the result of a failed Play must not get through.
    if (channel >= 0 && channel < channels_) MixLib().HaltChannel(channel);
}

void MixerDevice::SetVolume(int channel, float volume) {
    if (channel >= 0 && channel < channels_) MixLib().Volume(channel, MixVolume(volume));
}

}  // namespace ko
