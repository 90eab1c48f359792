// The audio output of the window build: SDL_mixer plays the clips of the sound
// bank. Each source that plays (replacing) gets a channel of its own; its
// play-once clips overlap on any free channel, and more channels are made when
// all are busy, so no effect is ever dropped. Without an audio device it stays
// silent.
//
// The mix is summed in floating point, so however many sounds pile up nothing
// is cut off on the way, and leaves through one master bus: every sound at
// `headroom` of its recipe's level, and a soft ceiling that bends only the rare
// peaks that would still reach full scale, so no sample ever clips.
//
//   auto out = engine::MixerAudioOutput::open(assetsDir, message);
//   engine::AudioOutput::setCurrent(out.get());  // for the current world, at its master volume
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/SoundBank.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioOutput final : public AudioOutput {
public:
    // The master bus's gain: a few loud effects piled on the music stay below
    // full scale without bending.
    static constexpr float headroom = 0.5f;

    // Opens the audio device and prepares every clip of <assetsDir>/sounds.json
    // (spoken clips cached under SoundBank::defaultCacheDir()). `message` hears
    // each problem once: no audio device, a bad recipe, a clip without a recipe.
    static std::unique_ptr<MixerAudioOutput> open(const std::string& assetsDir, SoundMessages message);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    void start(uint64_t source, const std::string& clip, float volume, bool loop, bool replace) override;
    void stop(uint64_t source) override;
    void setVolume(uint64_t source, float volume) override;
    void setMasterVolume(float volume) override;
    void setPaused(bool paused) override;

private:
    explicit MixerAudioOutput(SoundMessages message) : message_(std::move(message)) {}
    int freeChannel();

    SoundMessages message_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: a recipe that made no sound
    std::set<std::string> unknown_;             // clips already reported as missing
    std::map<uint64_t, int> ownChannel_;        // the channel each replacing source plays on
    std::vector<uint64_t> sourceOf_;            // who played last on each channel (0: nobody)
};

}  // namespace engine
