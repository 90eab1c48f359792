// The master volume that every audio source of the current world is heard through.
#pragma once

#include "platform/AudioOutput.h"
#include "platform/World.h"

namespace engine {

class AudioListener {
public:
    static float volume() { return World::current().volume; }
    static void setVolume(float v) {
        World::current().volume = v < 0 ? 0 : (v > 1 ? 1 : v);
        if (auto* out = AudioOutput::current()) out->setMasterVolume(volume());
    }
};

}  // namespace engine
