/*
 * Declares the picture's fields for whichever visitor reads or writes them.
 */
#include "platform/Image.h"

namespace engine {

void Image::reflect(FieldVisitor& v) {
    TK_FIELD(v, picture);
    TK_FIELD(v, color);
    TK_FIELD(v, size);
    // Goes back through the clamping setter, so a loaded 1.5 is stored as 1.
    float fill = fillAmount_;
    field(v, "fillAmount", fill);
    setFillAmount(fill);
    TK_FIELD(v, fillMethod);
    TK_FIELD(v, raycastTarget);
}

}  // namespace engine
