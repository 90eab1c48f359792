/*
 * Buffers pointer and back key events in the current world and releases them frame by frame. The
 * feed calls write the next... fields, beginFrame moves them into the fields the queries read, so
 * answers stay the same throughout a frame.
 */
#include "platform/Input.h"

#include "platform/World.h"

namespace engine {

namespace {
Input::State& input() { return World::current().input; }
}  // namespace

bool Input::pointerPressed() { return input().pressed; }
bool Input::pointerReleased() { return input().released; }
bool Input::pointerHeld() { return input().held; }
Vec2 Input::pointerPosition() { return input().position; }
bool Input::backPressed() { return input().backPressed; }
bool Input::backReleased() { return input().backReleased; }

void Input::feedPointerDown(const Vec2& screen) {
    State& in = input();
    in.nextDown = true;
    in.nextPosition = screen;
}

void Input::feedPointerUp(const Vec2& screen) {
    State& in = input();
    in.nextUp = true;
    in.nextPosition = screen;
}

void Input::feedPointerMove(const Vec2& screen) { input().nextPosition = screen; }
void Input::feedBackDown() { input().nextBackDown = true; }
void Input::feedBackUp() { input().nextBackUp = true; }

void Input::beginFrame() {
    State& in = input();
    in.pressed = in.nextDown;
    in.released = in.nextUp;
    in.position = in.nextPosition;
    // Down is applied before up: a tap that starts and ends between two frames shows as pressed
    // and released together, with held false.
    if (in.nextDown) in.held = true;
    if (in.nextUp) in.held = false;
    in.backPressed = in.nextBackDown;
    in.backReleased = in.nextBackUp;
    in.nextDown = in.nextUp = in.nextBackDown = in.nextBackUp = false;
}

}  // namespace engine
