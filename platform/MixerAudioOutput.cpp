#include "platform/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace engine {

namespace {

// SDL_mixer's calls the output makes. On the desktop the library (and the many
// decoders it pulls in) is loaded only when a window opens its sound, so headless
// runs start without it; the page links it in.
#define TK_MIXER_CALLS(X)                                                                                    \
    X(OpenAudio) X(CloseAudio) X(LoadWAV_RW) X(FreeChunk) X(AllocateChannels) X(GroupChannels) X(GroupChannel) \
    X(GroupAvailable) X(RegisterEffect) X(PlayChannel) X(HaltChannel) X(Volume) X(MasterVolume) X(Pause) \
    X(Resume)

struct Mixer {
#define TK_MIXER_FIELD(name) decltype(&Mix_##name) name = nullptr;
    TK_MIXER_CALLS(TK_MIXER_FIELD)
#undef TK_MIXER_FIELD
};

// The mixer's calls, or null (and why) when the library cannot be loaded.
const Mixer* loadMixer(std::string& why) {
    static Mixer mixer;
    static bool loaded = false;
    static std::string problem;
    if (!loaded) {
        loaded = true;
#ifdef __EMSCRIPTEN__
#define TK_MIXER_FIND(name) mixer.name = &Mix_##name;
        TK_MIXER_CALLS(TK_MIXER_FIND)
#else
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) problem = dlerror();
#define TK_MIXER_FIND(name)                                                                              \
    if (library && !(mixer.name = reinterpret_cast<decltype(&Mix_##name)>(dlsym(library, "Mix_" #name)))) \
        problem = "SDL_mixer has no Mix_" #name;
        TK_MIXER_CALLS(TK_MIXER_FIND)
#endif
#undef TK_MIXER_FIND
    }
    why = problem;
    return problem.empty() ? &mixer : nullptr;
}

const Mixer* mix = nullptr;  // set once an output has loaded the library

// Channel groups: the shared pool that play-once clips take from, and the
// channels that replacing sources hold.
constexpr int Shared = 0;
constexpr int Owned = 1;
constexpr int FirstChannels = 16;

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// Where the master bus starts to bend the mix, and the level it never reaches.
constexpr float Knee = 0.8f;
constexpr float Ceiling = 0.98f;

// The master bus, on the finished mix: linear up to the knee, then a smooth
// curve (its slope 1 at the knee) that approaches the ceiling without reaching it.
void masterBus(int, void* stream, int bytes, void*) {
    auto* samples = static_cast<float*>(stream);
    for (size_t i = 0; i < static_cast<size_t>(bytes) / sizeof(float); ++i) {
        const float v = samples[i] * MixerAudioOutput::headroom;
        const float above = std::abs(v) - Knee;
        samples[i] = above <= 0 ? v : std::copysign(Knee + (Ceiling - Knee) * std::tanh(above / (Ceiling - Knee)), v);
    }
}

// SDL_mixer converts a WAV to the device's format, so each sound is handed over as one.
Mix_Chunk* chunkOf(const Sound& s) {
    const uint32_t bytes = static_cast<uint32_t>(s.samples.size() * 2);
    std::vector<uint8_t> wav;
    auto text = [&](const char* t) { wav.insert(wav.end(), t, t + 4); };
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { wav.push_back(static_cast<uint8_t>(v)); wav.push_back(static_cast<uint8_t>(v >> 8)); };
    text("RIFF"); u32(36 + bytes); text("WAVE");
    text("fmt "); u32(16); u16(1); u16(1); u32(static_cast<uint32_t>(s.rate)); u32(static_cast<uint32_t>(s.rate) * 2);
    u16(2); u16(16);
    text("data"); u32(bytes);
    for (int16_t v : s.samples) u16(static_cast<uint16_t>(v));
    return mix->LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

}  // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::open(const std::string& assetsDir, SoundMessages message) {
    std::unique_ptr<MixerAudioOutput> out(new MixerAudioOutput(std::move(message)));
    std::string why;
    if (!(mix = loadMixer(why))) {
        out->message_("no sound library (" + why + "): the game plays silent");
        return out;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        out->message_(std::string("no audio device (") + SDL_GetError() + "): the game plays silent");
        return out;
    }
    if (mix->OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        out->message_(std::string("no audio device (") + Mix_GetError() + "): the game plays silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return out;
    }
    out->open_ = true;
    mix->AllocateChannels(FirstChannels);
    mix->GroupChannels(0, FirstChannels - 1, Shared);
    out->sourceOf_.assign(FirstChannels, 0);
    mix->RegisterEffect(MIX_CHANNEL_POST, masterBus, nullptr, nullptr);

    SoundBank bank(assetsDir, SoundBank::defaultCacheDir(), out->message_);
    for (const auto& [clip, sound] : bank.sounds()) {
        Mix_Chunk* chunk = sound.samples.empty() ? nullptr : chunkOf(sound);
        if (!chunk && !sound.samples.empty())
            out->message_("clip \"" + clip + "\" could not be prepared (" + Mix_GetError() + "); it plays silent");
        out->chunks_[clip] = chunk;
    }
    return out;
}

MixerAudioOutput::~MixerAudioOutput() {
    if (World::any() && current() == this) setCurrent(nullptr);
    if (!open_) return;
    mix->HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_)
        if (chunk) mix->FreeChunk(chunk);
    mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A free channel of the pool; when every one is busy the pool doubles.
int MixerAudioOutput::freeChannel() {
    int channel = mix->GroupAvailable(Shared);
    if (channel >= 0) return channel;
    const int had = mix->AllocateChannels(-1);
    mix->AllocateChannels(had * 2);
    mix->GroupChannels(had, had * 2 - 1, Shared);
    sourceOf_.resize(static_cast<size_t>(had) * 2, 0);
    return had;
}

void MixerAudioOutput::start(uint64_t source, const std::string& clip, float volume, bool loop, bool replace) {
    if (!open_) return;
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) {
        if (unknown_.insert(clip).second)
            message_("clip \"" + clip + "\" has no recipe in sounds.json; it plays silent");
        return;
    }
    if (!it->second) return;
    int channel;
    if (!replace) {
        channel = freeChannel();
    } else if (auto own = ownChannel_.find(source); own != ownChannel_.end()) {
        channel = own->second;
    } else {
        channel = freeChannel();
        mix->GroupChannel(channel, Owned);
        ownChannel_[source] = channel;
    }
    sourceOf_[static_cast<size_t>(channel)] = source;
    mix->Volume(channel, mixerVolume(volume));
    if (mix->PlayChannel(channel, it->second, loop ? -1 : 0) < 0)
        message_("clip \"" + clip + "\" could not be played (" + Mix_GetError() + ")");
}

// Like the sources of phone engines: stopping a source also ends its play-once clips.
void MixerAudioOutput::stop(uint64_t source) {
    if (!open_) return;
    for (size_t c = 0; c < sourceOf_.size(); ++c)
        if (sourceOf_[c] == source) {
            mix->HaltChannel(static_cast<int>(c));
            sourceOf_[c] = 0;
        }
    if (auto own = ownChannel_.find(source); own != ownChannel_.end()) {
        mix->GroupChannel(own->second, Shared);
        ownChannel_.erase(own);
    }
}

// A source's volume reaches what it is playing now, as well as what it plays next.
void MixerAudioOutput::setVolume(uint64_t source, float volume) {
    if (!open_) return;
    for (size_t c = 0; c < sourceOf_.size(); ++c)
        if (sourceOf_[c] == source) mix->Volume(static_cast<int>(c), mixerVolume(volume));
}

void MixerAudioOutput::setMasterVolume(float volume) {
    if (open_) mix->MasterVolume(mixerVolume(volume));
}

void MixerAudioOutput::setPaused(bool paused) {
    if (!open_) return;
    if (paused) mix->Pause(-1);
    else mix->Resume(-1);
}

}  // namespace engine
