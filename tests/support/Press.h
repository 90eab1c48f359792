// A child's press on an interface object: down and up over its position, through
// the real input path, one frame each.
#pragma once

#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"

namespace tapkitchen {

inline void pressObject(engine::Engine& world, const std::string& path, float dt) {
    const engine::Vec2 at = engine::Camera::main()->worldToScreen(world.find(path)->position());
    engine::Input::feedPointerDown(at);
    world.frame(dt);
    engine::Input::feedPointerUp(at);
    world.frame(dt);
}

}  // namespace tapkitchen
