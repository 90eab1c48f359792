// Where audio sources send their sound: the mixer of the window build, or
// nothing in headless runs. Each world has its own.
#pragma once

#include <cstdint>
#include <string>

#include "platform/World.h"

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts `clip` for the source identified by `source`; `replace` cuts off what
    // that source was playing (play), otherwise the clip overlaps (play-once).
    virtual void start(uint64_t source, const std::string& clip, float volume, bool loop, bool replace) = 0;
    virtual void stop(uint64_t source) = 0;
    virtual void setVolume(uint64_t source, float volume) = 0;
    // The listener's master volume, heard on top of every source's own.
    virtual void setMasterVolume(float /*volume*/) {}
    // Holds everything that plays where it is, music and effects alike, until unpaused.
    virtual void setPaused(bool /*paused*/) {}

    // The current world's output. Setting one gives it the world's master volume.
    static AudioOutput* current() { return World::current().audio; }
    static void setCurrent(AudioOutput* output) {
        World& world = World::current();
        world.audio = output;
        if (output) output->setMasterVolume(world.volume);
    }
};

}  // namespace engine
