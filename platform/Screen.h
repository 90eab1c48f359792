// The size of the screen in pixels, the current world's: the window's drawable
// area, or the offscreen frame of a headless run.
#pragma once

#include "platform/World.h"

namespace engine {

class Screen {
public:
    static int width() { return World::current().screenWidth; }
    static int height() { return World::current().screenHeight; }
    static void setSize(int w, int h) {
        World::current().screenWidth = w;
        World::current().screenHeight = h;
    }
};

}  // namespace engine
