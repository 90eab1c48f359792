// An orthographic camera. Its object's position is the centre of the view;
// orthographicSize is half the view's height in world units.
#pragma once

#include "platform/Component.h"

namespace engine {

class Camera : public Component {
    TK_COMPONENT(Camera)
public:
    float orthographicSize = 5;
    Color background{0.5f, 0.8f, 1, 1};

    // The first active camera of the scene.
    static Camera* main();
    // Screen pixels (origin top left, y down) to world coordinates, depth 0.
    Vec3 screenToWorld(const Vec2& screen) const;
    Vec2 worldToScreen(const Vec3& world) const;
    float halfWidth() const;

    void reflect(FieldVisitor& v) override {
        TK_FIELD(v, orthographicSize);
        TK_FIELD(v, background);
    }
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
