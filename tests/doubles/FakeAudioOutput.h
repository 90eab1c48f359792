// An audio output for game tests: records each clip the sources start (with its
// volume, and whether it replaces what the source played or overlaps it), the
// loudest volume anything could be heard at, and whether the sound is paused.
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

namespace doubles {

class FakeAudioOutput : public engine::AudioOutput {
public:
    struct Start {
        uint64_t source;
        std::string clip;
        float volume;
        bool replace;
    };
    std::vector<Start> starts;
    // The highest volume a clip was started at, or a source was turned up to
    // while it played (clips never end here, so this errs on the loud side).
    float loudest = 0;
    bool paused = false;

    void start(uint64_t source, const std::string& clip, float volume, bool, bool replace) override {
        starts.push_back({source, clip, volume, replace});
        playing_.insert(source);
        loudest = std::max(loudest, volume);
    }
    void stop(uint64_t source) override { playing_.erase(source); }
    void setVolume(uint64_t source, float volume) override {
        if (playing_.contains(source)) loudest = std::max(loudest, volume);
    }
    void setPaused(bool p) override { paused = p; }

private:
    std::set<uint64_t> playing_;
};

}  // namespace doubles
