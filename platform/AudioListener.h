// The master volume that every audio source is heard through.
#pragma once

#include "platform/AudioOutput.h"

namespace engine {

class AudioListener {
public:
    static float volume() { return volume_; }
    static void setVolume(float v) {
        volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
        if (auto* out = AudioOutput::current()) out->setMasterVolume(volume_);
    }

private:
    static inline float volume_ = 1;
};

}  // namespace engine
