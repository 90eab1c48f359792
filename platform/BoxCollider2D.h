// A 2D box for hit tests. A switched-off box contains nothing.
#pragma once

#include "platform/Component.h"

namespace engine {

class BoxCollider2D : public Component {
    TK_COMPONENT(BoxCollider2D)
public:
    Vec2 size{1, 1};
    Vec2 offset;

    bool overlapPoint(const Vec3& world) const;
    Vec3 worldCentre() const;
    void reflect(FieldVisitor& v) override {
        TK_FIELD(v, size);
        TK_FIELD(v, offset);
    }
};

}  // namespace engine
