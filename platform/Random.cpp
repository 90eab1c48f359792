#include "platform/Random.h"

namespace engine {

// Unbiased, and unlike the standard distributions the same on every library.
uint32_t Random::below(uint32_t n) {
    const uint32_t limit = UINT32_MAX - UINT32_MAX % n;
    uint32_t x;
    do x = engine_();
    while (x >= limit);
    return x % n;
}

int Random::range(int from, int to) {
    if (to <= from) return from;
    return from + static_cast<int>(below(static_cast<uint32_t>(to - from)));
}

float Random::range(float from, float to) {
    double unit = engine_() / static_cast<double>(UINT32_MAX);
    return static_cast<float>(from + (to - from) * unit);
}

}  // namespace engine
