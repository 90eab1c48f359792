// Decoration: the sprites of an object blink off and on at random intervals.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"
#include "platform/Task.h"

namespace tapkitchen {

class BlinkEffect : public engine::Component {
    TK_COMPONENT(BlinkEffect)
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> sp;

    void start() override;
    void onEnable() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    void startBlinking();
    engine::Task blinkEffect();
};

}  // namespace tapkitchen
