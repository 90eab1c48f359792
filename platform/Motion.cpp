#include "platform/Motion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::motion {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A lock that opens: a quick swell, then a shake that dies away.
Pose unlock(float t) {
    constexpr float kPop = 0.3f, kShake = 0.45f;
    Pose p;
    if (t < kPop) {
        p.scale = 1 + 0.35f * std::sin(kPi * t / kPop);
    } else if (t < kPop + kShake) {
        float u = (t - kPop) / kShake;
        p.rotation = 12 * std::sin(2 * kPi * 4 * u) * (1 - u);
    }
    return p;
}

// A name that hops: up and down, a little taller at the top of the hop.
Pose title(float t) {
    constexpr float kPeriod = 1.2f;
    float hop = std::fabs(std::sin(kPi * t / kPeriod));
    return {{0, 0.18f * hop}, 1 + 0.03f * hop, 0};
}

// A walker's step: a small hop on every stride and a sway from foot to foot.
Pose bob(float t) {
    constexpr float kStride = 0.36f;
    Pose p;
    p.offset.y = 0.14f * std::fabs(std::sin(kPi * t / kStride));
    p.rotation = 4 * std::sin(kPi * t / kStride);
    return p;
}

// A counter that takes something: a quick swell that settles.
Pose bounce(float t) {
    constexpr float kLength = 0.3f;
    const float u = t / kLength;
    return {{0, 0}, 1 + 0.3f * std::sin(kPi * u) * (1 - 0.5f * u), 0};
}

// Something that arrives: it grows from small, overshoots a little and settles.
Pose pop(float t) {
    constexpr float kLength = 0.35f, kBack = 1.70158f;
    const float v = t / kLength - 1;
    return {{0, 0}, 0.4f + 0.6f * (1 + (kBack + 1) * v * v * v + kBack * v * v), 0};
}

// A station that takes a tap: pressed in, then a spring back past its size.
Pose squash(float t) {
    constexpr float kIn = 0.08f, kOut = 0.17f;
    Pose p;
    if (t < kIn) p.scale = 1 - 0.2f * t / kIn;
    else p.scale = 1 - 0.2f * std::cos(kPi * (t - kIn) / kOut) * (1 - (t - kIn) / kOut);
    return p;
}

// "Not now": a small side-to-side shake that dies away.
Pose shake(float t) {
    constexpr float kLength = 0.3f;
    float u = t / kLength;
    return {{0.2f * std::sin(2 * kPi * 3 * u) * (1 - u), 0}, 1, 0};
}

struct Clip {
    const char* name;
    float length;
    Pose (*at)(float);
};

constexpr Clip kClips[] = {
    {"unlock", 0.75f, unlock}, {"title", 1.2f, title}, {"bob", 0.72f, bob}, {"bounce", 0.3f, bounce},
    {"pop", 0.35f, pop}, {"squash", 0.25f, squash}, {"shake", 0.3f, shake},
};

// A fixed scramble of the particle and burst numbers, in 0..1.
float noise(uint32_t a, uint32_t b, uint32_t salt) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

std::optional<Pose> clipPose(const std::string& clip, float t, bool loop) {
    for (const Clip& c : kClips) {
        if (clip != c.name) continue;
        if (t < 0) t = 0;
        if (loop) t = std::fmod(t, c.length);
        else if (t >= c.length) return Pose{};
        return c.at(t);
    }
    return std::nullopt;
}

std::optional<float> clipLength(const std::string& clip) {
    for (const Clip& c : kClips)
        if (clip == c.name) return c.length;
    return std::nullopt;
}

Particle particle(int index, int count, int burst, float age, float duration, float speed) {
    const auto i = static_cast<uint32_t>(index), b = static_cast<uint32_t>(burst);
    const float u = duration > 0 ? std::clamp(age / duration, 0.0f, 1.0f) : 1;
    // Evenly round the circle, each a little off its place and at its own speed.
    const float angle = 2 * kPi * (static_cast<float>(index) + 0.8f * noise(i, b, 1)) / static_cast<float>(std::max(count, 1));
    const float v = speed * (0.6f + 0.6f * noise(i, b, 2));
    const float travel = v * age * (1 - 0.5f * u);  // slows as it goes
    Particle p;
    p.offset = {std::sin(angle) * travel, std::cos(angle) * travel + 0.35f * speed * age};
    p.size = 0.6f * (1 - 0.35f * u);
    p.alpha = 1 - u * u;
    p.rotation = (noise(i, b, 3) - 0.5f) * 90 * u;
    return p;
}

}  // namespace engine::motion
