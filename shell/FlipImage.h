// Decoration: a card-like sprite turns endlessly about its vertical axis,
// its face on one half turn and its back on the next.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"
#include "platform/Task.h"

namespace tapkitchen {

class FlipImage : public engine::Component {
    TK_COMPONENT(FlipImage)
public:
    engine::Ref<engine::SpriteRenderer> rend;
    engine::Picture faceSprite;
    engine::Picture backSprite;
    bool facedUp = false;

    void start() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    engine::Task RotateCard();
};

}  // namespace tapkitchen
