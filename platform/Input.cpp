#include "platform/Input.h"

namespace engine {

void Input::feedPointerDown(const Vec2& screen) {
    nextDown_ = true;
    nextPosition_ = screen;
}

void Input::feedPointerUp(const Vec2& screen) {
    nextUp_ = true;
    nextPosition_ = screen;
}

void Input::beginFrame() {
    pressed_ = nextDown_;
    released_ = nextUp_;
    position_ = nextPosition_;
    if (nextDown_) held_ = true;
    if (nextUp_) held_ = false;
    backPressed_ = nextBackDown_;
    backReleased_ = nextBackUp_;
    nextDown_ = nextUp_ = nextBackDown_ = nextBackUp_ = false;
}

void Input::reset() {
    pressed_ = released_ = held_ = backPressed_ = backReleased_ = false;
    nextDown_ = nextUp_ = nextBackDown_ = nextBackUp_ = false;
    position_ = nextPosition_ = {};
}

}  // namespace engine
