#include "shell/BlinkEffect.h"

#include "platform/GameObject.h"
#include "platform/Random.h"

namespace tapkitchen {

namespace {
void tint(std::vector<engine::Ref<engine::SpriteRenderer>>& sprites, const engine::Color& color) {
    for (auto& s : sprites)
        if (auto* r = s.get()) r->color = color;
}
}  // namespace

// Both hooks start a blink, so a freshly shown object blinks twice as busily.
void BlinkEffect::start() { startBlinking(); }
void BlinkEffect::onEnable() { startBlinking(); }

void BlinkEffect::startBlinking() {
    sp.clear();
    for (auto* s : gameObject().getComponentsInChildren<engine::SpriteRenderer>()) sp.emplace_back(s);
    startSequence(blinkEffect());
}

// Blinks until the object is deactivated or destroyed, which ends the sequence.
engine::Task BlinkEffect::blinkEffect() {
    for (;;) {
        tint(sp, engine::Color{1, 1, 1, 0});
        co_await engine::wait(engine::Random::range(0.0f, 1.0f));
        tint(sp, engine::Color{1, 1, 1, 1});
        co_await engine::wait(engine::Random::range(0.0f, 1.0f));
    }
}

void BlinkEffect::reflect(engine::FieldVisitor& v) { TK_FIELD(v, sp); }

}  // namespace tapkitchen
