// An interface picture: tint, a fill amount kept within 0..1, and whether it
// catches presses (so nothing behind it can be pressed).
#pragma once

#include "platform/Component.h"

namespace engine {

TK_ENUM(FillMethod, Horizontal, Vertical, Radial)

class Image : public Component {
    TK_COMPONENT(Image)
public:
    Picture picture;
    Color color;
    Vec2 size{1, 1};
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f); }
    void reflect(FieldVisitor& v) override;

private:
    float fillAmount_ = 1;
};

}  // namespace engine
