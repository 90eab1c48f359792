// The one random source of the game, the current world's. A new world starts at
// seed 1, so a run with the same seed and the same inputs repeats exactly, on any
// machine.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint32_t seed);
    // A whole number in [from, to); `from` when the range is empty.
    static int range(int from, int to);
    // A number in [from, to].
    static float range(float from, float to);

private:
    static uint32_t below(uint32_t n);
};

}  // namespace engine
