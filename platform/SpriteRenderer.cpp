#include "platform/SpriteRenderer.h"

#include "platform/ComponentRegistry.h"

namespace engine {

void SpriteRenderer::reflect(FieldVisitor& v) {
    TK_FIELD(v, picture);
    TK_FIELD(v, color);
    TK_FIELD(v, size);
    TK_FIELD(v, sortingOrder);
    TK_FIELD(v, sortingLayer);
}

}  // namespace engine

using engine::SpriteRenderer;
TK_REGISTER(SpriteRenderer)
