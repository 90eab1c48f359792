#include "platform/Label.h"

namespace engine {

const EnumInfo& EnumTraits<TextAlign>::info() {
    static const EnumInfo i{"TextAlign", {{0, "Left"}, {1, "Center"}, {2, "Right"}}};
    return i;
}

void Label::reflect(FieldVisitor& v) {
    TK_FIELD(v, text);
    TK_FIELD(v, fontSize);
    TK_FIELD(v, color);
    TK_FIELD(v, align);
    TK_FIELD(v, maxWidth);
}

}  // namespace engine
