/*
 * Animates position, scale and colour through a list of tweens held by the current world. Creating
 * one only records its target and end value; the start value is read in begin, on the first step
 * that reaches the end of the delay. Steps from then on write an eased blend to the object. A
 * tween ends by having dead_ set, and Tweens::step sweeps the dead ones out after its loop.
 */
#include "platform/Tweens.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace engine {

static float eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        // Fast at first, slowing into the end: t = 0.5 gives -0.5 * -1.5 = 0.75.
        case Ease::QuadOut: return -t * (t - 2);
    }
    return t;
}

// The list holds pointers, so the returned reference survives growth of the vector, but not the
// sweep after the tween has died.
Tween& Tweens::add(Tween::Kind kind, GameObject& object, float duration) {
    auto t = std::make_unique<Tween>();
    t->kind_ = kind;
    t->target_ = &object;
    t->duration_ = duration;
    auto& tweens = World::current().tweens;
    tweens.push_back(std::move(t));
    return *tweens.back();
}

Tween& Tweens::move(GameObject& object, const Vec3& to, float duration) {
    Tween& t = add(Tween::Kind::Move, object, duration);
    t.toV_ = to;
    return t;
}

Tween& Tweens::moveX(GameObject& object, float x, float duration) {
    Tween& t = add(Tween::Kind::MoveX, object, duration);
    // Only x counts here; begin fills in y and z.
    t.toV_ = {x, 0, 0};
    return t;
}

Tween& Tweens::scale(GameObject& object, const Vec3& to, float duration) {
    Tween& t = add(Tween::Kind::Scale, object, duration);
    t.toV_ = to;
    return t;
}

Tween& Tweens::color(SpriteRenderer& sprite, const Color& to, float duration) {
    Tween& t = add(Tween::Kind::SpriteColor, sprite.gameObject(), duration);
    t.toC_ = to;
    return t;
}

Tween& Tweens::color(Image& image, const Color& to, float duration) {
    Tween& t = add(Tween::Kind::ImageColor, image.gameObject(), duration);
    t.toC_ = to;
    return t;
}

void Tweens::stopAll() {
    // Only marked, not erased: a callback may call this while Tweens::step is still walking the
    // list. Completion callbacks do not run.
    for (auto& t : World::current().tweens) t->dead_ = true;
}

size_t Tweens::running() {
    const auto& tweens = World::current().tweens;
    return std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !t->dead_; });
}

void Tweens::step(float dt) {
    // Tweens added by callbacks start with the next step.
    auto& tweens = World::current().tweens;
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each time, since a callback that adds a tween can reallocate the
        // vector; the Tween itself stays where it is.
        Tween* t = tweens[i].get();
        try {
            if (!t->dead_ && !t->step(dt)) t->dead_ = true;
        } catch (const std::exception& ex) {
            // A callback of game code threw: that tween ends, the game goes on.
            t->dead_ = true;
            if (Engine::running()) Engine::get().reportError(std::string("tween callback: ") + ex.what());
        }
    }
    std::erase_if(tweens, [](const auto& t) { return t->dead_; });
}

bool Tween::begin() {
    GameObject* o = target_.get();
    switch (kind_) {
        case Kind::Move: fromV_ = o->position(); break;
        case Kind::MoveX:
            fromV_ = o->position();
            // y and z are pinned to their values at the start, and apply writes them back on every
            // step along with x.
            toV_ = {toV_.x, fromV_.y, fromV_.z};
            break;
        case Kind::Scale: fromV_ = o->localScale; break;
        case Kind::SpriteColor:
            if (auto* s = o->getComponent<SpriteRenderer>()) fromC_ = s->color;
            break;
        case Kind::ImageColor:
            if (auto* im = o->getComponent<Image>()) fromC_ = im->color;
            break;
    }
    // The distance is known only now that the start is read: 300 units at 150 per second take 2 s.
    if (speed_ > 0) duration_ = (toV_ - fromV_).length() / speed_;
    started_ = true;
    if (onStart_) onStart_();
    // onStart_ may have destroyed the object or stopped all tweens, so both are checked before
    // anything is applied.
    return target_.get() != nullptr && !dead_;
}

void Tween::apply(float t) {
    GameObject* o = target_.get();
    if (!o) return;
    float e = eased(ease_, t);
    switch (kind_) {
        case Kind::Move:
        case Kind::MoveX: o->setPosition(fromV_ + (toV_ - fromV_) * e); break;
        case Kind::Scale: o->localScale = fromV_ + (toV_ - fromV_) * e; break;
        case Kind::SpriteColor:
            if (auto* s = o->getComponent<SpriteRenderer>()) s->color = Color::lerp(fromC_, toC_, e);
            break;
        case Kind::ImageColor:
            if (auto* im = o->getComponent<Image>()) im->color = Color::lerp(fromC_, toC_, e);
            break;
    }
}

bool Tween::step(float dt) {
    if (!target_.get()) return false;  // its object is gone: end quietly
    elapsed_ += dt;
    if (elapsed_ < delay_) return true;
    if (!started_ && !begin()) return false;
    // Time past the delay already counts: with a delay of 0.5 and a duration of 2, elapsed 1.0
    // gives t = 0.25. A duration of zero or less jumps straight to the end value without dividing.
    float t = duration_ <= 0 ? 1 : std::min(1.0f, (elapsed_ - delay_) / duration_);
    apply(t);
    if (t < 1) return true;
    // Set before the callback, so running() called from it no longer counts this tween; the end
    // value is already applied by then.
    dead_ = true;
    if (onComplete_) onComplete_();
    return false;
}

}  // namespace engine
