// Motion that is drawn rather than simulated: the authored animation clips and
// the flight of particle bursts. Both are worked out from time alone, so a frame
// drawn at a given moment of a run always looks the same.
#pragma once

#include <optional>
#include <string>

#include "platform/Math.h"

namespace engine::motion {

// How a clip moves, turns and sizes its object (and everything below it) away
// from where the scene puts it.
struct Pose {
    Vec2 offset;          // world units
    float scale = 1;
    float rotation = 0;   // degrees, clockwise on screen
};

// The pose `t` seconds into a clip: "unlock" pops and shakes, "title" bounces
// gently, "bob" walks, "bounce" swells once, "pop" grows in with an overshoot,
// "squash" presses in and springs back, "shake" says "not now". A clip that does
// not loop comes to rest at its end. Empty for a clip nobody has made.
std::optional<Pose> clipPose(const std::string& clip, float t, bool loop);

// How long a clip runs once through; empty for a clip nobody has made.
std::optional<float> clipLength(const std::string& clip);

// One picture of a burst `age` seconds after it was played.
struct Particle {
    Vec2 offset;          // world units from the effect's object
    float size = 0;       // world units
    float alpha = 0;
    float rotation = 0;   // degrees
};

// Particle `index` of `count`; `burst` tells successive bursts apart so that
// they do not all fly the same way.
Particle particle(int index, int count, int burst, float age, float duration, float speed);

}  // namespace engine::motion
