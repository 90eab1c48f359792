/*
 * Hands the label's fields to whichever visitor reads or writes them.
 */
#include "platform/Label.h"

namespace engine {

void Label::reflect(FieldVisitor& v) {
    TK_FIELD(v, text);
    TK_FIELD(v, fontSize);
    TK_FIELD(v, color);
    TK_FIELD(v, align);
    TK_FIELD(v, maxWidth);
}

}  // namespace engine
