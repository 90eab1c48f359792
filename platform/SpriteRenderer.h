// A picture drawn in the world, with tint, drawn size, drawing order and layer.
#pragma once

#include <string>

#include "platform/Component.h"

namespace engine {

class SpriteRenderer : public Component {
    TK_COMPONENT(SpriteRenderer)
public:
    Picture picture;
    Color color;
    Vec2 size{1, 1};
    int sortingOrder = 0;
    std::string sortingLayer = "Default";

    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
