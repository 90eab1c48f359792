// The size of the screen in pixels: the window's drawable area, or the
// offscreen frame of a headless run.
#pragma once

namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void setSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace engine
