// Draws the world through an SDL renderer: the window's, or a software renderer
// into a surface for headless frames. One code path for both.
//
// The world is drawn in the 1280x720 logical frame (Screen), letterboxed into
// whatever the target's output size is, above a strip along the bottom when one
// is kept free (the window's banner lives there): the camera's view first
// (sprites by layer, then drawing order), then every Canvas on top (by its
// sortingOrder, children in hierarchy order). The back of the world that stays
// as it was last frame is drawn once into a picture and copied.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Engine;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears and draws one whole frame of the world (does not present it).
    void drawFrame(const Engine& world);
    // The same frame with `over` drawn on top of it through this renderer, but
    // only when it would look other than the frame this call drew last: it first
    // goes through the motions drawing nothing, so a still screen costs no pixels.
    // True when it drew. A target that keeps its pixels is drawn again only where
    // the frame changed (see keepsPixels).
    bool drawFrameIfChanged(const Engine& world, const std::function<void()>& over);
    // Pictures and fills drawn since the renderer was made.
    std::uint64_t drawCalls() const;
    // The target keeps its pixels from one frame to the next (a window's software
    // surface): drawFrameIfChanged then draws again only where the frame changed.
    void keepsPixels(bool kept);
    // The output pixels the last frame drew, in a few parts: all of them, or what
    // changed; none when only things outside the output changed.
    std::vector<Rect> changedParts() const;

    // Drawing in logical pixels (1280x720, origin top left), for things that are
    // not scene objects, such as the advert stand-in drawn over the game; they
    // may reach past the frame into the rest of the output.
    void fillPanel(float x, float y, float w, float h, const Color& color, float cornerRadius);
    void drawText(const std::string& text, float centreX, float centreY, float heightPx, const Color& color);
    // `sweep` keeps the part swept clockwise from twelve o'clock, as a radial fill does.
    void drawPicture(const Picture& picture, float x, float y, float w, float h, const Color& tint = {},
                     float sweep = 1);

    // Keeps a strip across the bottom of the output free of the frame, `share`
    // of the output's shorter side high (at first 0: no strip), so that it is as
    // tall whichever way a phone is held.
    void keepStripBelow(float share);

    // The output is taller than wide: a phone held upright, shown a picture of
    // itself turning instead of the game.
    bool upright() const;

    // Where a window point (output pixels) lands in the logical frame.
    Vec2 toLogical(const Vec2& output) const;
    // The whole output, and the strip kept below the frame, in logical pixels.
    Rect outputArea() const;
    Rect stripBelow() const;

    // What drawing has cost so far: textures made (pictures, texts and the
    // world's still back), and times the still back was drawn anew. A frame
    // like the last adds to neither.
    long texturesMade() const;
    long backsComposed() const;

    // Names met that could not be drawn (pictures nobody made, animation clips
    // nobody authored), each once; the frame goes on with a magenta placeholder
    // or the object at rest.
    const std::vector<std::string>& problems() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A headless frame: a software renderer drawing into a 1280x720 surface.
class OffscreenFrame {
public:
    OffscreenFrame(int width = 1280, int height = 720);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    // Writes the surface as a PNG; false (and a reason) when it cannot.
    bool savePng(const std::string& path, std::string& why) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
