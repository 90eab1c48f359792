/*
 * Converts between screen pixels and world units, and keeps the world's list of enabled cameras,
 * whose front entry is the main one.
 */
#include "platform/Camera.h"

#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/World.h"

namespace engine {

Camera* Camera::main() {
    const auto& cams = World::current().cameras;
    return cams.empty() ? nullptr : cams.front();
}

// Appending means a camera switched off and on again goes behind the others and may stop being
// main.
void Camera::onEnable() { gameObject().world().cameras.push_back(this); }
void Camera::onDisable() { std::erase(gameObject().world().cameras, this); }

float Camera::halfWidth() const {
    return orthographicSize * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vec3 Camera::screenToWorld(const Vec2& screen) const {
    Vec3 c = gameObject().position();
    float u = screen.x / static_cast<float>(Screen::width()) - 0.5f;
    // Flipped because screen y grows downwards: with height 800 and orthographicSize 5, y = 200
    // gives 0.25, or 2.5 units above the centre.
    float v = 0.5f - screen.y / static_cast<float>(Screen::height());
    return {c.x + u * 2 * halfWidth(), c.y + v * 2 * orthographicSize, 0};
}

Vec2 Camera::worldToScreen(const Vec3& world) const {
    Vec3 c = gameObject().position();
    float u = (world.x - c.x) / (2 * halfWidth()) + 0.5f;
    float v = 0.5f - (world.y - c.y) / (2 * orthographicSize);
    return {u * static_cast<float>(Screen::width()), v * static_cast<float>(Screen::height())};
}

}  // namespace engine
