// The pointer (mouse or one touch) and the back key, as the current world's
// frame sees them. The window or a scripted run feeds events in; they take
// effect at the start of the next frame.
#pragma once

#include "platform/Math.h"

namespace engine {

class Input {
public:
    static bool pointerPressed();   // went down this frame
    static bool pointerReleased();  // went up this frame
    static bool pointerHeld();
    static Vec2 pointerPosition();  // screen pixels
    static bool backPressed();
    static bool backReleased();

    static void feedPointerDown(const Vec2& screen);
    static void feedPointerUp(const Vec2& screen);
    static void feedPointerMove(const Vec2& screen);
    static void feedBackDown();
    static void feedBackUp();

    // Engine: at the start of a frame, take what was fed since the last one.
    static void beginFrame();

    // A world's input: what this frame sees, and what was fed for the next.
    struct State {
        bool pressed = false, released = false, held = false;
        bool backPressed = false, backReleased = false;
        Vec2 position;
        bool nextDown = false, nextUp = false, nextBackDown = false, nextBackUp = false;
        Vec2 nextPosition;
    };
};

}  // namespace engine
