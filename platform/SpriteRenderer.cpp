/*
 * Names the sprite's five fields to a visitor, in the order they are declared.
 */
#include "platform/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::reflect(FieldVisitor& v) {
    TK_FIELD(v, picture);
    TK_FIELD(v, color);
    TK_FIELD(v, size);
    TK_FIELD(v, sortingOrder);
    TK_FIELD(v, sortingLayer);
}

}  // namespace engine
