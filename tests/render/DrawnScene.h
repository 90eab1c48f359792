// A small scene of the render fixtures (tests/fixtures/render) on a fresh run,
// drawn headless into a frame that the render tests read back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/Camera.h"
#include "platform/HeadlessDevice.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/LocalAdverts.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "render/Frames.h"
#include "support/GameFixture.h"

namespace rendertest {

class DrawnScene : public tapkitchen::GameFixture<engine::LocalAdverts, engine::HeadlessDevice> {
protected:
    DrawnScene() : GameFixture(TK_FIXTURES_DIR "/render") {}

    const SDL_Surface* draw() {
        renderer.drawFrame(world());
        return frame.surface();
    }
    static engine::Vec2 screen(const engine::Vec3& p) { return engine::Camera::main()->worldToScreen(p); }
    // The drawn colour at a world point (of the last frame drawn).
    Rgb at(float x, float y) const {
        engine::Vec2 p = screen({x, y, 0});
        return pixel(frame.surface(), static_cast<int>(p.x), static_cast<int>(p.y));
    }
    template <class T>
    T& component(const char* path) {
        engine::GameObject* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<T>();
    }
    // Pixels within `radius` world units of a point that are not the white sky.
    std::vector<engine::Vec2> inkAround(float x, float y, float radius) const {
        std::vector<engine::Vec2> ink;
        engine::Vec2 c = screen({x, y, 0});
        const float r = radius * 72;
        for (int py = static_cast<int>(c.y - r); py < c.y + r; ++py)
            for (int px = static_cast<int>(c.x - r); px < c.x + r; ++px)
                if (!near(pixel(frame.surface(), px, py), Rgb{255, 255, 255}, 8) &&
                    pixel(frame.surface(), px, py).r >= 0)
                    ink.push_back({static_cast<float>(px) - c.x, static_cast<float>(py) - c.y});
        return ink;
    }

    engine::OffscreenFrame frame;
    engine::Renderer renderer{frame.renderer()};
};

}  // namespace rendertest
