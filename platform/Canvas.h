// The root of an interface layer. Interface objects below it are drawn above the
// world, in hierarchy order, and take presses front to back.
#pragma once

#include "platform/Component.h"

namespace engine {

class Canvas : public Component {
    TK_COMPONENT(Canvas)
public:
    int sortingOrder = 0;
    void reflect(FieldVisitor& v) override { TK_FIELD(v, sortingOrder); }
};

}  // namespace engine
