// Text on the interface.
#pragma once

#include <string>

#include "platform/Component.h"

namespace engine {

TK_ENUM(TextAlign, Left, Center, Right)

class Label : public Component {
    TK_COMPONENT(Label)
public:
    std::string text;
    float fontSize = 0.5f;  // world units
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::Center;
    // World units: a longer text is drawn smaller until it fits (0: any width).
    float maxWidth = 0;

    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
