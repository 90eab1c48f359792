// What the engine's renderer draws of the world as it stands, as a bare layout:
// each visible sprite and interface image a quad at its place on the screen,
// each label a line of text. The bare program draws the same items, so the two
// frames cost the same work.
#pragma once

#include "bench/bare/BareSdl.h"

namespace engine {
class Engine;
}

namespace tapkitchen {

struct DrawnFrame {
    bare::Layout layout;
    int sprites = 0, images = 0, labels = 0;
};

DrawnFrame drawnFrame(const engine::Engine& world);

}  // namespace tapkitchen
