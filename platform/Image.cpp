#include "platform/Image.h"

namespace engine {

const EnumInfo& EnumTraits<FillMethod>::info() {
    static const EnumInfo i{"FillMethod", {{0, "Horizontal"}, {1, "Vertical"}, {2, "Radial"}}};
    return i;
}

void Image::reflect(FieldVisitor& v) {
    TK_FIELD(v, picture);
    TK_FIELD(v, color);
    TK_FIELD(v, size);
    float fill = fillAmount_;
    field(v, "fillAmount", fill);
    setFillAmount(fill);
    TK_FIELD(v, fillMethod);
    TK_FIELD(v, raycastTarget);
}

}  // namespace engine
