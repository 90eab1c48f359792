/*
 * Draws its numbers from the current world's generator, so each draw shifts the ones that follow.
 */
#include "platform/Random.h"

#include "platform/World.h"

namespace engine {

void Random::seed(uint32_t seed) { World::current().random.seed(seed); }

// Unbiased, and unlike the standard distributions the same on every library.
uint32_t Random::below(uint32_t n) {
    // The largest multiple of n that fits: 4294967290 for n = 10, so draws from there up are
    // repeated. n must not be 0.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % n;
    std::mt19937& stream = World::current().random;
    uint32_t x;
    do x = stream();
    while (x >= limit);
    return x % n;
}

int Random::range(int from, int to) {
    if (to <= from) return from;
    return from + static_cast<int>(below(static_cast<uint32_t>(to - from)));
}

float Random::range(float from, float to) {
    double unit = World::current().random() / static_cast<double>(UINT32_MAX);
    return static_cast<float>(from + (to - from) * unit);
}

}  // namespace engine
