#include "platform/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>


namespace engine {

namespace {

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
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

}  // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::open(const std::string& assetsDir, SoundMessages message) {
    std::unique_ptr<MixerAudioOutput> out(new MixerAudioOutput(std::move(message)));
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        out->message_(std::string("no audio device (") + SDL_GetError() + "): the game plays silent");
        return out;
    }
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        out->message_(std::string("no audio device (") + Mix_GetError() + "): the game plays silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return out;
    }
    out->open_ = true;
    Mix_AllocateChannels(FirstChannels);
    Mix_GroupChannels(0, FirstChannels - 1, Shared);
    out->sourceOf_.assign(FirstChannels, 0);
    Mix_RegisterEffect(MIX_CHANNEL_POST, masterBus, nullptr, nullptr);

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
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A free channel of the pool; when every one is busy the pool doubles.
int MixerAudioOutput::freeChannel() {
    int channel = Mix_GroupAvailable(Shared);
    if (channel >= 0) return channel;
    const int had = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(had * 2);
    Mix_GroupChannels(had, had * 2 - 1, Shared);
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
        Mix_GroupChannel(channel, Owned);
        ownChannel_[source] = channel;
    }
    sourceOf_[static_cast<size_t>(channel)] = source;
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, it->second, loop ? -1 : 0) < 0)
        message_("clip \"" + clip + "\" could not be played (" + Mix_GetError() + ")");
}

// Like the sources of phone engines: stopping a source also ends its play-once clips.
void MixerAudioOutput::stop(uint64_t source) {
    if (!open_) return;
    for (size_t c = 0; c < sourceOf_.size(); ++c)
        if (sourceOf_[c] == source) {
            Mix_HaltChannel(static_cast<int>(c));
            sourceOf_[c] = 0;
        }
    if (auto own = ownChannel_.find(source); own != ownChannel_.end()) {
        Mix_GroupChannel(own->second, Shared);
        ownChannel_.erase(own);
    }
}

// A source's volume reaches what it is playing now, as well as what it plays next.
void MixerAudioOutput::setVolume(uint64_t source, float volume) {
    if (!open_) return;
    for (size_t c = 0; c < sourceOf_.size(); ++c)
        if (sourceOf_[c] == source) Mix_Volume(static_cast<int>(c), mixerVolume(volume));
}

void MixerAudioOutput::setMasterVolume(float volume) {
    if (open_) Mix_MasterVolume(mixerVolume(volume));
}

void MixerAudioOutput::setPaused(bool paused) {
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace engine
