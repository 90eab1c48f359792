// The game's sounds, made from the recipes in assets/sounds.json: effects and
// music are synthesised here (the same samples on every run), spoken words come
// from espeak-ng once and are kept in a cache folder. Nothing in the file is
// trusted: a bad recipe gets one message and plays silent.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Mono 16-bit samples at their own rate.
struct Sound {
    int rate = 0;
    std::vector<int16_t> samples;
};

using SoundMessages = std::function<void(const std::string&)>;

class SoundBank {
public:
    static constexpr int SynthRate = 44100;

    // Reads <assetsDir>/sounds.json and makes every clip in it. Spoken clips are
    // cached as WAV files under <cacheDir>/voices.
    SoundBank(const std::string& assetsDir, const std::string& cacheDir, const SoundMessages& message);

    // One sound per recipe; a broken recipe gives a sound without samples.
    const std::map<std::string, Sound>& sounds() const { return sounds_; }

    // $XDG_CACHE_HOME/tapkitchen, else ~/.cache/tapkitchen, else the temp folder's.
    static std::string defaultCacheDir();

private:
    std::map<std::string, Sound> sounds_;
};

}  // namespace engine
