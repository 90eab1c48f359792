// The pointer (mouse or one touch) and the back key, as seen by one frame.
// The window or a scripted run feeds events in; they take effect at the start
// of the next frame.
#pragma once

#include "platform/Math.h"

namespace engine {

class Input {
public:
    static bool pointerPressed() { return pressed_; }    // went down this frame
    static bool pointerReleased() { return released_; }  // went up this frame
    static bool pointerHeld() { return held_; }
    static Vec2 pointerPosition() { return position_; }  // screen pixels
    static bool backPressed() { return backPressed_; }
    static bool backReleased() { return backReleased_; }

    static void feedPointerDown(const Vec2& screen);
    static void feedPointerUp(const Vec2& screen);
    static void feedPointerMove(const Vec2& screen) { nextPosition_ = screen; }
    static void feedBackDown() { nextBackDown_ = true; }
    static void feedBackUp() { nextBackUp_ = true; }

    // Engine: at the start of a frame, take what was fed since the last one.
    static void beginFrame();
    static void reset();

private:
    static inline bool pressed_ = false, released_ = false, held_ = false;
    static inline bool backPressed_ = false, backReleased_ = false;
    static inline Vec2 position_;
    static inline bool nextDown_ = false, nextUp_ = false, nextBackDown_ = false, nextBackUp_ = false;
    static inline Vec2 nextPosition_;
};

}  // namespace engine
