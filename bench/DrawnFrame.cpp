/*
 * Turns the world's enabled sprites, images and labels into pixel-space entries of a bare::Layout
 * and counts what it adds. Sprites go in before images, and BareFrame::draw paints quads in that
 * order, so images land on top. Without a main camera the result stays empty.
 */
#include "bench/DrawnFrame.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"

namespace tapkitchen {

namespace {

// Clamping first keeps the cast to Uint8 from wrapping: 1.2 gives 255, and 0.5 gives 127.5,
// rounded to 128.
SDL_Color bytes(const engine::Color& c) {
    auto b = [](float v) { return Uint8(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

DrawnFrame drawnFrame(const engine::Engine& world) {
    DrawnFrame out;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return out;
    // The orthographic size is half the visible height, so 720 pixels at size 5 give 72 pixels per
    // unit.
    const float pxPerUnit = engine::Screen::height() / (2 * camera->orthographicSize);

    // A picture of `size` world units on `o`, if any of it is on the screen.
    auto quad = [&](const engine::GameObject& o, const engine::Picture& picture, engine::Vec2 size,
                    const engine::Color& color) {
        if (picture.empty() || color.a <= 0) return false;
        engine::Vec3 s = o.lossyScale();
        engine::Vec2 c = camera->worldToScreen(o.position());
        // A mirrored object has a negative scale; the absolute value keeps its width and height
        // positive.
        float w = std::fabs(size.x * s.x) * pxPerUnit, h = std::fabs(size.y * s.y) * pxPerUnit;
        SDL_Rect r{int(std::lround(c.x - w / 2)), int(std::lround(c.y - h / 2)), int(std::lround(w)),
                   int(std::lround(h))};
        // A rectangle that only touches an edge, such as one with x + w equal to 0, counts as off
        // the screen.
        bool onScreen = r.w > 0 && r.h > 0 && r.x < engine::Screen::width() && r.y < engine::Screen::height() &&
                        r.x + r.w > 0 && r.y + r.h > 0;
        if (onScreen) out.layout.quads.push_back({picture.name, r, bytes(color)});
        return onScreen;
    };

    // `quad` returns whether it pushed an entry, so the sum counts just the sprites in the layout.
    for (engine::SpriteRenderer* sr : world.findComponents<engine::SpriteRenderer>())
        if (sr->enabled()) out.sprites += quad(sr->gameObject(), sr->picture, sr->size, sr->color);
    for (engine::Image* im : world.findComponents<engine::Image>()) {
        if (!im->enabled() || im->fillAmount() <= 0) continue;
        // A bar drawn part full covers only that part.
        engine::Vec2 size = im->size;
        if (im->fillMethod == engine::FillMethod::Horizontal) size.x *= im->fillAmount();
        if (im->fillMethod == engine::FillMethod::Vertical) size.y *= im->fillAmount();
        out.images += quad(im->gameObject(), im->picture, size, im->color);
    }
    for (engine::Label* l : world.findComponents<engine::Label>()) {
        if (!l->enabled() || l->text.empty() || l->color.a <= 0) continue;
        engine::Vec2 c = camera->worldToScreen(l->gameObject().position());
        int height = int(std::lround(std::fabs(l->fontSize * l->gameObject().lossyScale().y) * pxPerUnit));
        // readLayout refuses a label whose height is not above 0, so one that rounds to 0 is left
        // out.
        if (height <= 0) continue;
        out.layout.labels.push_back({l->text, int(std::lround(c.x)), int(std::lround(c.y)), height, bytes(l->color)});
        ++out.labels;
    }
    return out;
}

}  // namespace tapkitchen
