#include "platform/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Motion.h"
#include "platform/ParticleEffect.h"
#include "platform/PictureCache.h"
#include "platform/PngFile.h"
#include "platform/SpriteRenderer.h"

namespace engine {

namespace {

constexpr float kLogicalW = 1280, kLogicalH = 720;
constexpr float kPi = std::numbers::pi_v<float>;

// Sprite layers from the back. A layer not listed here is drawn above these, by name.
const std::vector<std::string> kLayers = {"Default", "CharacterStanding"};

// Fewer drawings than this (the background and one more) are not worth a still back.
constexpr size_t kFewestStill = 2;

// Burst pieces tumble in steps of this many degrees, and fade in this many
// steps from whole to gone.
constexpr float kBurstTurnStep = 10;
constexpr float kBurstFadeSteps = 16;
// Other pictures drawn at their own size turn in steps of this many degrees.
constexpr float kTurnStep = 1;

// A button held down sinks a little and darkens, so a child sees the press land.
constexpr float kPressedScale = 0.92f, kPressedShade = 0.8f;

// Where an object is drawn once the clips and pressed buttons above it have had their say.
struct Placement {
    Vec2 centre;          // world units
    Vec2 scale{1, 1};
    Vec2 turn{1, 1};      // what turning about the vertical and horizontal axes leaves of width and height
    float rotation = 0;   // degrees, clockwise on screen
    float shade = 1;      // multiplies the colour
};

// A card turned about its vertical axis is seen narrower, edge-on at 90 degrees;
// tipped about its horizontal axis, lower. No perspective: the picture is squashed.
float foreshortening(float degrees) { return degrees == 0 ? 1 : std::fabs(std::cos(degrees * kPi / 180)); }

// The drawn place and size of an object: as GameObject::position and lossyScale
// compose them, with each object's turn squashing it and everything it carries.
struct Seen {
    Vec2 centre, scale, turn;
};
Seen seen(const GameObject& o) {
    const Vec2 own{foreshortening(o.localRotation.y), foreshortening(o.localRotation.x)};
    if (!o.parent()) return {{o.localPosition.x, o.localPosition.y}, {o.localScale.x, o.localScale.y}, own};
    Seen up = seen(*o.parent());
    const float sx = up.scale.x * up.turn.x, sy = up.scale.y * up.turn.y;
    return {{up.centre.x + o.localPosition.x * sx, up.centre.y + o.localPosition.y * sy},
            {up.scale.x * o.localScale.x, up.scale.y * o.localScale.y},
            {up.turn.x * own.x, up.turn.y * own.y}};
}

// One drawing call of a frame, kept so that the frame's still back can be told
// apart from what moves.
struct Quad {
    SDL_Texture* texture;
    long id;  // of the texture; 0 for the frame's background
    SDL_FRect dst;
    SDL_Rect src;
    float rotation;
    int flip;
    SDL_Color colour;
    SDL_FPoint pivot;
    bool fill;  // a plain fill of dst in the colour
    bool operator==(const Quad& o) const {
        return id == o.id && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h &&
               src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h && rotation == o.rotation &&
               flip == o.flip && colour.r == o.colour.r && colour.g == o.colour.g && colour.b == o.colour.b &&
               colour.a == o.colour.a && pivot.x == o.pivot.x && pivot.y == o.pivot.y && fill == o.fill;
    }
};

struct QuadHash {
    size_t operator()(const Quad& q) const {
        size_t h = std::hash<long>{}(q.id);
        for (float f : {q.dst.x, q.dst.y, q.dst.w, q.dst.h, q.rotation}) h = h * 1099511628211ull ^ std::hash<float>{}(f);
        return h;
    }
};

// The whole pixels a drawing may touch, turned or not.
SDL_Rect bounds(const Quad& q) {
    float left = q.dst.x, top = q.dst.y, right = q.dst.x + q.dst.w, bottom = q.dst.y + q.dst.h;
    if (q.rotation != 0) {
        const float reach = std::hypot(std::max(q.pivot.x, q.dst.w - q.pivot.x), std::max(q.pivot.y, q.dst.h - q.pivot.y));
        const float cx = q.dst.x + q.pivot.x, cy = q.dst.y + q.pivot.y;
        left = cx - reach, top = cy - reach, right = cx + reach, bottom = cy + reach;
    }
    const int x = static_cast<int>(std::floor(left)) - 1, y = static_cast<int>(std::floor(top)) - 1;
    return {x, y, static_cast<int>(std::ceil(right)) + 1 - x, static_cast<int>(std::ceil(bottom)) + 1 - y};
}

Color shaded(const Color& c, float shade) { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }

// Everything one frame draws folded into one number (FNV-1a): frames that fold
// alike draw the same pictures at the same places in the same colours.
struct Fold {
    std::uint64_t value = 14695981039346656037ull;
    template <typename... T>
    void add(const T&... parts) {
        (bytes(&parts, sizeof parts), ...);
    }
    void bytes(const void* data, size_t n) {
        for (size_t i = 0; i < n; ++i) value = (value ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
    }
};

// One step of painting a walked frame: a drawing, a picture swept radially
// (`quad.dst` its centre and size), the output or part painted one colour
// (`quad.colour`), the world's still back and sprites within `frame` (which
// then clips what follows), or the clip lifted.
struct Step {
    enum class Kind { Draw, Sweep, Clear, World, Unclip } kind;
    Quad quad{};
    float sweep = 1;
    SDL_Rect frame{};
};

// One piece of a rehearsed frame: its own fold, and the output pixels it can touch.
struct Mark {
    std::uint64_t fold;
    SDL_Rect box;
};

// The pixels a piece drawn w x h about `centre`, turned by `rotation`, can
// touch, with a pixel more on every side for its edges.
SDL_Rect reach(Vec2 centre, float w, float h, float rotation) {
    float across = std::fabs(w) / 2 + 1, down = std::fabs(h) / 2 + 1;
    if (rotation != 0) across = down = std::hypot(across, down);
    const int left = static_cast<int>(std::floor(centre.x - across)) - 1, top = static_cast<int>(std::floor(centre.y - down)) - 1;
    return {left, top, static_cast<int>(std::ceil(centre.x + across)) + 1 - left,
            static_cast<int>(std::ceil(centre.y + down)) + 1 - top};
}

// How far ahead one frame's pieces are searched for the other's next piece.
constexpr size_t kLookAhead = 16;
// A changed frame is drawn again in at most this many parts, each drawing all its pieces.
constexpr size_t kMostParts = 4;
// What is drawn over the still back is drawn in at most this many parts.
constexpr size_t kMostAnew = 16;

// Adds a box to the parts to draw again: into the part it grows least when it
// overlaps one or there are parts enough already, joining parts it makes overlap.
void addPart(std::vector<SDL_Rect>& parts, SDL_Rect box, size_t most = kMostParts) {
    if (SDL_RectEmpty(&box)) return;
    auto area = [](const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; };
    auto best = parts.end();
    long growth = 0;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        SDL_Rect joined;
        SDL_UnionRect(&*it, &box, &joined);
        const long more = area(joined) - area(*it) - area(box);
        if (best == parts.end() || more < growth) {
            best = it;
            growth = more;
        }
    }
    if (best == parts.end() || (parts.size() < most && !SDL_HasIntersection(&*best, &box))) {
        parts.push_back(box);
        return;
    }
    SDL_UnionRect(&*best, &box, &box);
    parts.erase(best);
    addPart(parts, box, most);
}

// Where two frames' pieces differ, in a few parts. The pieces alike are paired
// in order, looking a few ahead past those that came or went; every pixel
// outside what is left over is covered by the same pieces in both frames.
std::vector<SDL_Rect> changes(const std::vector<Mark>& now, const std::vector<Mark>& before) {
    std::vector<SDL_Rect> parts;
    auto add = [&](const std::vector<Mark>& marks, size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) addPart(parts, marks[k].box);
    };
    size_t i = 0, j = 0;
    while (i < now.size() && j < before.size()) {
        if (now[i].fold == before[j].fold) {
            ++i;
            ++j;
            continue;
        }
        size_t ahead = 1;
        for (; ahead <= kLookAhead; ++ahead) {
            if (j + ahead < before.size() && before[j + ahead].fold == now[i].fold) {
                add(before, j, j + ahead);  // gone
                j += ahead;
                break;
            }
            if (i + ahead < now.size() && now[i + ahead].fold == before[j].fold) {
                add(now, i, i + ahead);  // come
                i += ahead;
                break;
            }
        }
        if (ahead > kLookAhead) {  // changed in place
            add(now, i, i + 1);
            add(before, j, j + 1);
            ++i;
            ++j;
        }
    }
    add(now, i, now.size());
    add(before, j, before.size());
    return parts;
}

// Drawings as pieces of a frame, to find where two still backs differ.
std::vector<Mark> marksOf(const std::vector<Quad>& quads) {
    std::vector<Mark> marks;
    marks.reserve(quads.size());
    for (const Quad& q : quads) {
        Fold f;
        f.add(q.id, q.dst.x, q.dst.y, q.dst.w, q.dst.h, q.src.x, q.src.y, q.src.w, q.src.h, q.rotation, q.flip, q.colour.r,
              q.colour.g, q.colour.b, q.colour.a, q.pivot.x, q.pivot.y, q.fill);
        marks.push_back({f.value, bounds(q)});
    }
    return marks;
}

// The layer's place from the back, then its name when it is not a listed one.
std::pair<size_t, std::string> layerRank(const std::string& layer) {
    auto it = std::find(kLayers.begin(), kLayers.end(), layer);
    if (it != kLayers.end()) return {static_cast<size_t>(it - kLayers.begin()), ""};
    return {kLayers.size(), layer};
}

}  // namespace

struct Renderer::Impl {
    // Logical pixels to output pixels: the 1280x720 frame letterboxed into the target.
    struct Fit {
        float scale = 1, left = 0, top = 0;
        float width = kLogicalW, height = kLogicalH, strip = 0;  // output pixels
    };

    SDL_Renderer* target;
    PictureCache pictures;
    float stripShare = 0;  // of the output's shorter side, kept free below the frame
    Fit fit;
    Vec3 eye;            // the camera's centre, world units
    float unit = 72;     // logical pixels per world unit
    // Walking the frame: pieces are folded into `fold` and kept as steps, not drawn;
    // the steps are painted afterwards, once for each part drawn again.
    bool walking = false;
    Fold fold;
    std::vector<Step> steps;
    std::optional<std::uint64_t> shown;  // the fold of what drawFrameIfChanged drew last
    // The target keeps its pixels between frames: a changed frame is drawn again
    // only over the pieces that changed, the rest left as it was.
    bool keepsPixels = false;
    std::uint64_t frameFold = 0, shownFrameFold = 0;  // the fold of the output and camera alone
    std::vector<Mark> marks, shownMarks;              // the rehearsed pieces, and those of the frame shown
    std::optional<SDL_Rect> damage;                   // while a frame is drawn again: the part drawn
    bool repeating = false;                           // drawing another part of a frame already drawn
    bool backInUse = false;                           // the still back is under this frame
    // A part of the frame drawn over the still back, and the drawings that reach it, in order.
    struct Over {
        SDL_Rect part;
        std::vector<size_t> quads;
    };
    std::vector<Over> overBack;                       // this frame's parts drawn over the still back
    std::vector<SDL_Rect> changed;                    // what the last frame drew, output pixels
    std::uint64_t drawCalls = 0;

    // The world's drawings of this frame and the last, and the still back.
    struct Back {
        std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture{nullptr, SDL_DestroyTexture};
        int w = 0, h = 0;
        std::vector<Quad> quads;  // what it holds
    };
    bool recording = false;
    std::vector<Quad> recorded, previous;
    Back back;
    long backsMade = 0, backsComposed = 0;

    explicit Impl(SDL_Renderer* t) : target(t), pictures(t) {}

    Fit fitOutput() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target, &w, &h);
        Fit f;
        f.width = static_cast<float>(w);
        f.height = static_cast<float>(h);
        f.strip = stripShare * std::min(f.width, f.height);
        const float above = f.height - f.strip;
        f.scale = std::min(f.width / kLogicalW, above / kLogicalH);
        if (f.scale <= 0) f.scale = 1;
        f.left = (f.width - kLogicalW * f.scale) / 2;
        f.top = (above - kLogicalH * f.scale) / 2;
        return f;
    }

    Vec2 output(const Vec2& logical) const { return {fit.left + logical.x * fit.scale, fit.top + logical.y * fit.scale}; }
    Vec2 logical(const Vec2& world) const {
        return {kLogicalW / 2 + (world.x - eye.x) * unit, kLogicalH / 2 - (world.y - eye.y) * unit};
    }

    Placement place(const GameObject& o) {
        const Seen here = seen(o);
        Placement at{here.centre, here.scale, here.turn, -o.localRotation.z, 1};
        for (const GameObject* a = &o; a; a = a->parent()) {
            motion::Pose pose;
            bool moved = false;
            if (const auto* anim = a->getComponent<Animator>(); anim && anim->isActiveAndEnabled()) {
                if (auto clip = motion::clipPose(anim->clip, anim->time, anim->loop)) {
                    pose = *clip;
                    moved = true;
                } else {
                    pictures.reportOnce("there is no animation clip called \"" + anim->clip + "\" (on " + a->path() + ")");
                }
            }
            const auto* button = a->getComponent<Button>();
            if (button && button->isActiveAndEnabled() && button->pressedLook()) {
                pose.scale *= kPressedScale;
                if (a == &o) at.shade *= kPressedShade;  // its icon and text stay bright
                moved = true;
            }
            // A button that could not take a press shakes its head.
            if (button && button->refusedAge() >= 0)
                if (auto shake = motion::clipPose("shake", static_cast<float>(button->refusedAge()), false)) {
                    pose.offset.x += shake->offset.x;
                    moved = true;
                }
            if (!moved) continue;
            // About the animated object's own place, which carries everything below it.
            const Vec2 pivot = a == &o ? here.centre : seen(*a).centre;
            float dx = at.centre.x - pivot.x, dy = at.centre.y - pivot.y;
            float turn = pose.rotation * kPi / 180, c = std::cos(turn), sn = std::sin(turn);
            at.centre = {pivot.x + (dx * c + dy * sn) * pose.scale + pose.offset.x,
                         pivot.y + (-dx * sn + dy * c) * pose.scale + pose.offset.y};
            at.scale = {at.scale.x * pose.scale, at.scale.y * pose.scale};
            at.rotation += pose.rotation;
        }
        return at;
    }

    // Draws a texture centred at `centre` (output pixels) in a w x h box; a
    // negative size mirrors it. The turn squashes what fits the box (an emoji
    // narrows rather than shrinks). The fill keeps part of it, as an Image's fill
    // does; `fade` multiplies what the piece lets through.
    void drawPiece(PictureCache::Piece piece, Vec2 centre, float w, float h, float rotation, Vec2 turn = {1, 1},
                   FillMethod method = FillMethod::Horizontal, float fill = 1, float fade = 1) {
        if (!piece || fill <= 0) return;
        int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
        w = std::fabs(w);
        h = std::fabs(h);
        const float pw = static_cast<float>(piece.w), ph = static_cast<float>(piece.h);
        if (piece.keepsShape) {
            float k = std::min(w / pw, h / ph);
            w = pw * k;
            h = ph * k;
        }
        // A texture made for this size is copied pixel for pixel, on whole pixels:
        // crisp, and much quicker than scaling.
        if (std::fabs(w - pw) <= 1 && std::fabs(h - ph) <= 1) {
            w = pw;
            h = ph;
            centre = {std::round(centre.x - w / 2) + w / 2, std::round(centre.y - h / 2) + h / 2};
        }
        // A turned picture at its own size (a customer swaying as it walks) is
        // turned in whole degrees, each made once: SDL would turn it anew into a
        // temporary picture at every drawing.
        if (rotation != 0 && flip == 0 && !piece.solid && fill == 1 && turn == Vec2{1, 1} && w == pw && h == ph)
            if (auto t = pictures.turned(piece, std::round(rotation / kTurnStep) * kTurnStep)) {
                piece = t;
                rotation = 0;
                w = static_cast<float>(t.w);
                h = static_cast<float>(t.h);
                centre = {std::round(centre.x - w / 2) + w / 2, std::round(centre.y - h / 2) + h / 2};
            }
        w *= turn.x;
        h *= turn.y;
        // Folded as it is drawn: on whole pixels, a piece that grows within its
        // texture's size or moves less than a pixel draws the same. The texture
        // stands for its picture: none is freed while a rehearsal may still compare with it.
        Fold own;
        own.add(piece.texture, piece.x, piece.w, piece.h, centre.x, centre.y, w, h, flip, rotation, piece.mod.r, piece.mod.g,
                piece.mod.b, piece.mod.a, fade, method, fill);
        fold.add(own.value);
        if (walking) marks.push_back({own.value, reach(centre, w, h, rotation)});
        if (w < 0.5f || h < 0.5f) return;  // edge-on
        Color c = piece.mod;
        c.a *= fade;
        if (method == FillMethod::Radial && fill < 1) {
            Quad q{piece.texture, piece.id, {centre.x, centre.y, w, h}, {}, rotation, flip,
                   {PictureCache::channel(c.r), PictureCache::channel(c.g), PictureCache::channel(c.b), PictureCache::channel(c.a)},
                   {}, false};
            if (walking) steps.push_back({Step::Kind::Sweep, q, fill});
            else drawRadial(q, fill);
            return;
        }
        Quad q{piece.texture, piece.id, {centre.x - w / 2, centre.y - h / 2, w, h}, {piece.x, 0, piece.w, piece.h}, rotation, flip,
               {PictureCache::channel(c.r), PictureCache::channel(c.g), PictureCache::channel(c.b), PictureCache::channel(c.a)},
               {}, piece.solid && rotation == 0};
        if (fill < 1 && method == FillMethod::Horizontal) {
            q.dst.w *= fill;
            q.src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(piece.w) * fill)));
        } else if (fill < 1 && method == FillMethod::Vertical) {
            q.dst.y += q.dst.h * (1 - fill);
            q.dst.h *= fill;
            q.src.y = static_cast<int>(std::lround(static_cast<float>(piece.h) * (1 - fill)));
            q.src.h = std::max(1, piece.h - q.src.y);
        }
        q.pivot = {centre.x - q.dst.x, centre.y - q.dst.y};
        if (recording) recorded.push_back(q);
        else if (walking) steps.push_back({Step::Kind::Draw, q});
        else draw(q);
    }

    void draw(const Quad& q) {
        ++drawCalls;
        if (q.fill) {
            SDL_SetRenderDrawBlendMode(target, q.colour.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(target, q.colour.r, q.colour.g, q.colour.b, q.colour.a);
            SDL_RenderFillRectF(target, &q.dst);
            return;
        }
        SDL_SetTextureColorMod(q.texture, q.colour.r, q.colour.g, q.colour.b);
        SDL_SetTextureAlphaMod(q.texture, q.colour.a);
        if (q.rotation == 0 && q.flip == 0) {
            SDL_RenderCopyF(target, q.texture, &q.src, &q.dst);
        } else {
            SDL_RenderCopyExF(target, q.texture, &q.src, &q.dst, q.rotation, &q.pivot, static_cast<SDL_RendererFlip>(q.flip));
        }
    }

    // The part of the picture swept clockwise from twelve o'clock, as triangles
    // from the centre to the box's edge (its corners are the only bends).
    void drawRadial(const Quad& q, float fill) {
        ++drawCalls;
        const Vec2 centre{q.dst.x, q.dst.y};
        const float w = q.dst.w, h = q.dst.h, rotation = q.rotation;
        const int flip = q.flip;
        const float hw = w / 2, hh = h / 2, end = 2 * kPi * fill;
        const float corner = std::atan2(hw, hh);
        std::vector<float> angles{0};
        for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
            if (a > 0 && a < end) angles.push_back(a);
        angles.push_back(end);
        const float turn = rotation * kPi / 180, ct = std::cos(turn), st = std::sin(turn);
        const SDL_Color colour = q.colour;
        auto vertex = [&](float x, float y) {  // x, y from the centre, unturned
            // SDL refuses the whole shape when a corner's texture point strays
            // past 0..1 by a rounding error, so it is held inside.
            float u = std::clamp((x + hw) / w, 0.0f, 1.0f), v = std::clamp((y + hh) / h, 0.0f, 1.0f);
            if (flip & SDL_FLIP_HORIZONTAL) u = 1 - u;
            if (flip & SDL_FLIP_VERTICAL) v = 1 - v;
            return SDL_Vertex{{centre.x + x * ct - y * st, centre.y + x * st + y * ct}, colour, {u, v}};
        };
        auto edge = [&](float a) {
            float dx = std::sin(a), dy = -std::cos(a);
            float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
            return vertex(dx * t, dy * t);
        };
        std::vector<SDL_Vertex> triangles;
        for (size_t i = 0; i + 1 < angles.size(); ++i) {
            triangles.push_back(vertex(0, 0));
            triangles.push_back(edge(angles[i]));
            triangles.push_back(edge(angles[i + 1]));
        }
        SDL_SetTextureColorMod(q.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(q.texture, 255);
        SDL_RenderGeometry(target, q.texture, triangles.data(), static_cast<int>(triangles.size()), nullptr, 0);
    }

    // A named picture centred at a logical point, `size` logical pixels.
    void drawNamed(const std::string& name, Vec2 centre, Vec2 size, float rotation, const Color& tint, Vec2 turn,
                   FillMethod method = FillMethod::Horizontal, float fill = 1, float fade = 1) {
        float w = size.x * fit.scale, h = size.y * fit.scale;
        if (std::fabs(w) < 0.5f || std::fabs(h) < 0.5f || tint.a <= 0 || fade <= 0) return;
        auto piece = pictures.picture(name, static_cast<int>(std::lround(std::fabs(w))),
                                      static_cast<int>(std::lround(std::fabs(h))), fit.scale, tint);
        drawPiece(piece, output(centre), w, h, rotation, turn, method, fill, fade);
    }

    void drawSprite(const SpriteRenderer& sprite) {
        if (sprite.picture.empty()) return;
        Placement at = place(sprite.gameObject());
        drawNamed(sprite.picture.name, logical(at.centre),
                  {sprite.size.x * at.scale.x * unit, sprite.size.y * at.scale.y * unit}, at.rotation,
                  shaded(sprite.color, at.shade), at.turn);
    }

    void drawImage(const Image& image) {
        Placement at = place(image.gameObject());
        // An image without a picture is a plain panel in its colour.
        drawNamed(image.picture.empty() ? "shape:panel" : image.picture.name, logical(at.centre),
                  {image.size.x * at.scale.x * unit, image.size.y * at.scale.y * unit}, at.rotation,
                  shaded(image.color, at.shade), at.turn, image.fillMethod, image.fillAmount());
    }

    // A label's text made by `make` at `pixels` high, or smaller until it fits the label's width.
    template <class Make>
    auto fitting(const Label& label, const Placement& at, int pixels, Make make) {
        auto made = make(pixels);
        const float widest = label.maxWidth * std::fabs(at.scale.x) * unit * fit.scale;
        while (made && widest > 0 && made.w > widest && pixels > 1) {
            pixels = std::max(1, std::min(pixels - 1, static_cast<int>(static_cast<float>(pixels) * widest / made.w)));
            made = make(pixels);
        }
        return made;
    }

    void drawLabel(const Label& label) {
        Placement at = place(label.gameObject());
        int pixels = static_cast<int>(std::lround(label.fontSize * std::fabs(at.scale.y) * unit * fit.scale));
        const Color colour = shaded(label.color, at.shade);
        if (at.rotation == 0 && at.turn == Vec2{1, 1} && drawReading(label, at, pixels, colour)) return;
        auto piece = fitting(label, at, pixels, [&](int px) { return pictures.text(label.text, px, colour); });
        if (!piece) return;
        Vec2 centre = output(logical(at.centre));
        const float w = static_cast<float>(piece.w), h = static_cast<float>(piece.h);
        if (label.align == TextAlign::Left) centre.x += w * at.turn.x / 2;
        if (label.align == TextAlign::Right) centre.x -= w * at.turn.x / 2;
        drawPiece(piece, centre, w, h, at.rotation, at.turn);
    }

    // A clock or a count drawn glyph by glyph, where the whole text would go;
    // false for another text.
    bool drawReading(const Label& label, const Placement& at, int pixels, const Color& colour) {
        auto reading = fitting(label, at, pixels, [&](int px) { return pictures.reading(label.text, px, colour); });
        if (!reading) return false;
        Vec2 centre = output(logical(at.centre));
        const float w = static_cast<float>(reading.w), h = static_cast<float>(reading.h);
        if (label.align == TextAlign::Left) centre.x += w / 2;
        if (label.align == TextAlign::Right) centre.x -= w / 2;
        const float left = std::round(centre.x - w / 2), top = std::round(centre.y - h / 2);
        for (size_t i = 0; i < reading.glyphs.size(); ++i) {
            const auto& g = reading.glyphs[i];
            drawPiece(g, {left + static_cast<float>(reading.at[i]) + static_cast<float>(g.w) / 2, top + h / 2},
                      static_cast<float>(g.w), static_cast<float>(g.h), 0);
        }
        return true;
    }

    void drawBurst(const ParticleEffect& effect) {
        if (!effect.playing() || effect.picture.empty()) return;
        Placement at = place(effect.gameObject());
        // Every piece of a burst is the same size at a moment, turned and faded
        // in a few steps, each made once: a whole flight is plain blended copies
        // of a few textures (a copy faded as it is drawn costs four times as much).
        PictureCache::Piece piece;
        std::map<std::pair<float, float>, PictureCache::Piece> looks;
        for (int i = 0; i < effect.count; ++i) {
            motion::Particle p = motion::particle(i, effect.count, effect.plays, effect.age, effect.duration, effect.speed);
            Vec2 where{at.centre.x + p.offset.x * std::fabs(at.scale.x) * at.turn.x,
                       at.centre.y + p.offset.y * std::fabs(at.scale.y) * at.turn.y};
            const float w = p.size * at.scale.x * unit * fit.scale, h = p.size * at.scale.y * unit * fit.scale;
            const float fade = std::round(p.alpha * kBurstFadeSteps) / kBurstFadeSteps;
            if (std::fabs(w) < 0.5f || std::fabs(h) < 0.5f || fade <= 0) continue;
            if (!piece)
                piece = pictures.picture(effect.picture.name, static_cast<int>(std::lround(std::fabs(w))),
                                         static_cast<int>(std::lround(std::fabs(h))), fit.scale,
                                         {at.shade, at.shade, at.shade, 1});
            const float rotation = std::round((at.rotation + p.rotation) / kBurstTurnStep) * kBurstTurnStep;
            if ((rotation == 0 && fade == 1) || !piece || piece.solid || w < 0 || h < 0) {
                drawPiece(piece, output(logical(where)), w, h, rotation, at.turn, FillMethod::Horizontal, 1, fade);
                continue;
            }
            auto found = looks.find({rotation, fade});
            if (found == looks.end()) found = looks.emplace(std::pair{rotation, fade}, pictures.turned(piece, rotation, fade)).first;
            const PictureCache::Piece& t = found->second;
            drawPiece(t, output(logical(where)), static_cast<float>(t.w), static_cast<float>(t.h), 0, at.turn);
        }
    }

    // The world above the camera's background within the frame: sprites back to
    // front by layer, then drawing order, then hierarchy order; bursts that are
    // not part of an interface fly above them.
    void drawWorld(const Engine& world, const SDL_Rect& frame, const Color& background) {
        std::vector<const SpriteRenderer*> sprites;
        std::vector<const ParticleEffect*> bursts;
        auto collect = [&](auto&& self, const GameObject& o, bool inInterface) -> void {
            if (!o.activeInHierarchy()) return;
            inInterface = inInterface || o.getComponent<Canvas>() != nullptr;
            for (const auto& c : o.components()) {
                if (!c->isActiveAndEnabled()) continue;
                if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get())) sprites.push_back(s);
                else if (auto* b = dynamic_cast<const ParticleEffect*>(c.get()); b && !inInterface) bursts.push_back(b);
            }
            for (const auto& child : o.children()) self(self, *child, inInterface);
        };
        for (const GameObject* root : world.roots()) collect(collect, *root, false);
        std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
            auto ra = layerRank(a->sortingLayer), rb = layerRank(b->sortingLayer);
            if (ra != rb) return ra < rb;
            return a->sortingOrder < b->sortingOrder;
        });
        recorded.clear();
        recorded.push_back({nullptr, 0, {static_cast<float>(frame.x), static_cast<float>(frame.y),
                                         static_cast<float>(frame.w), static_cast<float>(frame.h)}, {}, 0, 0,
                            {PictureCache::channel(background.r), PictureCache::channel(background.g),
                             PictureCache::channel(background.b), 255}, {}, true});
        recording = true;
        for (const SpriteRenderer* s : sprites) drawSprite(*s);
        recording = false;
        steps.push_back({Step::Kind::World, {}, 1, frame});
        for (const ParticleEffect* b : bursts) drawBurst(*b);
    }

    // The world's recorded drawings: the still back, then what is drawn over it.
    void paintWorld(const SDL_Rect& frame) {
        // Another part of the same frame keeps the back and the split the first part
        // made; from then on the frame's drawings are the last frame's. A frame drawn
        // again in parts draws the world's drawings within them: a back drawn anew
        // would cost the whole output for a few parts of it.
        if (!repeating) {
            backInUse = !damage && composeBack(frame, overBack);
            if (damage) {
                overBack = {{frame, std::vector<size_t>(recorded.size())}};
                std::iota(overBack[0].quads.begin(), overBack[0].quads.end(), size_t{0});
            }
            previous.swap(recorded);
        }
        if (backInUse) {
            SDL_SetTextureBlendMode(back.texture.get(), SDL_BLENDMODE_NONE);
            SDL_RenderCopy(target, back.texture.get(), nullptr, nullptr);
            ++drawCalls;
        } else if (!covers(frame)) {
            SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
            clear(0, 0, 0);
            ++drawCalls;
        }
        for (const Over& o : overBack) {
            clip(&o.part);
            for (size_t i : o.quads)
                if (reaches(bounds(previous[i]))) draw(previous[i]);
        }
        clip(&frame);
    }

    // A drawing within `box` can touch the part drawn again; any can when the whole is drawn.
    bool reaches(const SDL_Rect& box) const { return !damage || SDL_HasIntersection(&box, &*damage); }

    // Limits drawing to `area` (none: the whole output), and to the part drawn again.
    void clip(const SDL_Rect* area) {
        if (!damage) {
            SDL_RenderSetClipRect(target, area);
            return;
        }
        SDL_Rect part = *damage;
        if (area && !SDL_IntersectRect(area, &*damage, &part)) part = {};
        SDL_RenderSetClipRect(target, &part);
    }

    // Paints the output one colour, or the part drawn again.
    void clear(Uint8 r, Uint8 g, Uint8 b) {
        SDL_SetRenderDrawColor(target, r, g, b, 255);
        if (!damage) {
            SDL_RenderClear(target);  // which knows no clip
            return;
        }
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
        clip(nullptr);
        SDL_RenderFillRect(target, &*damage);
    }

    bool covers(const SDL_Rect& frame) const {
        return frame.x <= 0 && frame.y <= 0 && static_cast<float>(frame.x + frame.w) >= fit.width &&
               static_cast<float>(frame.y + frame.h) >= fit.height;
    }

    // The still back of the world: every drawing of this frame that the last
    // frame drew too, in order, drawn once into a picture of the whole output
    // (and again only where its drawings came, went or changed) and copied while
    // it stays as it is. Where anything else is drawn, everything that reaches
    // there is drawn again over the back, in order (`over`: each part with its
    // drawings). False when there is no back and everything is drawn.
    bool composeBack(const SDL_Rect& frame, std::vector<Over>& over) {
        const int w = static_cast<int>(fit.width), h = static_cast<int>(fit.height);
        if (back.texture && (back.w != w || back.h != h)) back = Back{};
        const std::unordered_set<Quad, QuadHash> last(previous.begin(), previous.end());
        std::vector<Quad> still;
        std::vector<SDL_Rect> anew;
        for (const Quad& q : recorded) {
            if (last.contains(q)) still.push_back(q);
            else addPart(anew, bounds(q), kMostAnew);
        }
        over.clear();
        if (still.size() < kFewestStill || (still != back.quads && !drawBack(frame, still))) {
            back.quads.clear();
            over.push_back({frame, {}});
            for (size_t i = 0; i < recorded.size(); ++i) over.back().quads.push_back(i);
            return false;
        }
        for (const SDL_Rect& part : anew) {
            Over o;
            if (!SDL_IntersectRect(&part, &frame, &o.part)) continue;
            for (size_t i = 0; i < recorded.size(); ++i)
                if (const SDL_Rect r = bounds(recorded[i]); SDL_HasIntersection(&r, &o.part)) o.quads.push_back(i);
            over.push_back(std::move(o));
        }
        return true;
    }

    // Draws the still back anew: whole, or only where its drawings differ from those it holds.
    bool drawBack(const SDL_Rect& frame, std::vector<Quad>& still) {
        const bool whole = !back.texture || back.quads.empty();
        if (!back.texture) {
            const int w = static_cast<int>(fit.width), h = static_cast<int>(fit.height);
            back.texture.reset(SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
            if (!back.texture) return false;
            back.w = w;
            back.h = h;
            ++backsMade;
        }
        SDL_SetRenderTarget(target, back.texture.get());
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        if (whole) {
            SDL_RenderClear(target);
            SDL_RenderSetClipRect(target, &frame);
            for (const Quad& q : still) draw(q);
        } else {
            for (const SDL_Rect& part : changes(marksOf(still), marksOf(back.quads))) {
                SDL_Rect inFrame;
                if (!SDL_IntersectRect(&part, &frame, &inFrame)) continue;
                SDL_RenderSetClipRect(target, &inFrame);
                SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
                SDL_RenderFillRect(target, &inFrame);
                for (const Quad& q : still)
                    if (const SDL_Rect r = bounds(q); SDL_HasIntersection(&r, &inFrame)) draw(q);
            }
        }
        SDL_SetRenderTarget(target, nullptr);
        back.quads = std::move(still);
        ++backsComposed;
        return true;
    }

    // One interface layer: each object's own drawings, then its children, in
    // hierarchy order. A canvas below it is a layer of its own.
    void drawInterface(const GameObject& o, bool layerRoot) {
        if (!o.activeInHierarchy() || (!layerRoot && o.getComponent<Canvas>())) return;
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(c.get())) drawImage(*image);
            else if (auto* label = dynamic_cast<const Label*>(c.get())) drawLabel(*label);
            else if (auto* burst = dynamic_cast<const ParticleEffect*>(c.get())) drawBurst(*burst);
        }
        for (const auto& child : o.children()) drawInterface(*child, false);
    }

    static bool upright(const Fit& f) { return f.height > f.width; }

    // A phone held upright would show the game as a thin strip: instead, a
    // picture of the phone turning on its side.
    void drawTurnTheDevice() {
        paintOver(255, 244, 214);
        const float across = fit.width / fit.scale;  // the output's width, logical pixels
        const Vec2 middle{kLogicalW / 2, kLogicalH / 2};
        const Color plain{1, 1, 1, 1};
        drawNamed("emoji:1F4F1", {middle.x, middle.y - 0.33f * across}, {0.35f * across, 0.35f * across}, 0, plain, {1, 1});
        drawNamed("emoji:1F504", middle, {0.2f * across, 0.2f * across}, 0, plain, {1, 1});
        drawNamed("emoji:1F4F1", {middle.x, middle.y + 0.33f * across}, {0.35f * across, 0.35f * across}, 90, plain, {1, 1});
    }

    // A step painting the output (or the part drawn again) one colour.
    void paintOver(Uint8 r, Uint8 g, Uint8 b) {
        Step step{Step::Kind::Clear};
        step.quad.colour = {r, g, b, 255};
        steps.push_back(step);
    }

    // Goes through one frame without drawing: its fold, marks and steps.
    void walk(const Engine& world) {
        fit = fitOutput();
        fold = {};
        marks.clear();
        steps.clear();
        const Camera* camera = Camera::main();
        fold.add(fit.width, fit.height, fit.strip, camera != nullptr);
        if (camera) fold.add(camera->background.r, camera->background.g, camera->background.b);
        frameFold = fold.value;
        if (upright(fit)) drawTurnTheDevice();
        else if (camera) drawScene(world, *camera);
        else paintOver(0, 0, 0);
    }

    // Draws the walked frame's steps (within the part drawn again, if any).
    void paint() {
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
        clip(nullptr);
        if (upright(fit)) {
            previous.clear();
            SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
        }
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::Kind::Draw:
                if (reaches(bounds(step.quad))) draw(step.quad);
                break;
            case Step::Kind::Sweep:
                if (reaches(reach({step.quad.dst.x, step.quad.dst.y}, step.quad.dst.w, step.quad.dst.h, step.quad.rotation)))
                    drawRadial(step.quad, step.sweep);
                break;
            case Step::Kind::Clear:
                clear(step.quad.colour.r, step.quad.colour.g, step.quad.colour.b);
                ++drawCalls;
                break;
            case Step::Kind::World: paintWorld(step.frame); break;
            case Step::Kind::Unclip: clip(nullptr); break;
            }
        }
        clip(nullptr);
        SDL_RenderFlush(target);  // a headless frame is read straight from its surface
        if (!repeating) pictures.endFrame();
    }

    void drawScene(const Engine& world, const Camera& camera) {
        const SDL_Rect frame{static_cast<int>(std::lround(fit.left)), static_cast<int>(std::lround(fit.top)),
                             static_cast<int>(std::lround(kLogicalW * fit.scale)),
                             static_cast<int>(std::lround(kLogicalH * fit.scale))};
        eye = camera.gameObject().position();
        unit = kLogicalH / (2 * std::max(camera.orthographicSize, 1e-3f));
        drawWorld(world, frame, camera.background);
        std::vector<Canvas*> canvases = world.findComponents<Canvas>();
        std::erase_if(canvases, [](const Canvas* c) { return !c->isActiveAndEnabled(); });
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        for (const Canvas* canvas : canvases) drawInterface(canvas->gameObject(), true);
        steps.push_back({Step::Kind::Unclip});
    }
};

Renderer::Renderer(SDL_Renderer* target) : impl_(std::make_unique<Impl>(target)) {}
Renderer::~Renderer() = default;

void Renderer::drawFrame(const Engine& world) {
    impl_->walking = true;
    impl_->walk(world);
    impl_->walking = false;
    impl_->paint();
    impl_->shown.reset();  // what is drawn over it is not known
    impl_->changed = {{0, 0, static_cast<int>(impl_->fit.width), static_cast<int>(impl_->fit.height)}};
}

bool Renderer::drawFrameIfChanged(const Engine& world, const std::function<void()>& over) {
    Impl& m = *impl_;
    m.walking = true;
    m.walk(world);
    over();
    m.walking = false;
    if (m.shown == m.fold.value) return false;
    const SDL_Rect whole{0, 0, static_cast<int>(m.fit.width), static_cast<int>(m.fit.height)};
    m.changed = {whole};
    if (m.keepsPixels && m.shown && m.frameFold == m.shownFrameFold) {
        m.changed.clear();
        for (const SDL_Rect& part : changes(m.marks, m.shownMarks))
            if (SDL_Rect seen; SDL_IntersectRect(&part, &whole, &seen)) m.changed.push_back(seen);
    }
    for (size_t i = 0; i < m.changed.size(); ++i) {
        const SDL_Rect& part = m.changed[i];
        m.damage = part.w < whole.w || part.h < whole.h ? std::optional(part) : std::nullopt;
        m.repeating = i > 0;
        m.paint();
    }
    m.damage.reset();
    m.repeating = false;
    m.shown = m.fold.value;
    m.shownFrameFold = m.frameFold;
    m.shownMarks.swap(m.marks);
    return !m.changed.empty();
}

void Renderer::keepsPixels(bool kept) {
    impl_->keepsPixels = kept;
    impl_->shown.reset();
}

std::vector<Rect> Renderer::changedParts() const {
    std::vector<Rect> parts;
    for (const SDL_Rect& c : impl_->changed)
        parts.push_back({static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w), static_cast<float>(c.h)});
    return parts;
}

std::uint64_t Renderer::drawCalls() const { return impl_->drawCalls; }

void Renderer::fillPanel(float x, float y, float w, float h, const Color& color, float cornerRadius) {
    Impl& m = *impl_;
    m.fit = m.fitOutput();
    float ow = w * m.fit.scale, oh = h * m.fit.scale;
    if (ow < 0.5f || oh < 0.5f) return;
    auto piece = m.pictures.panel(static_cast<int>(std::ceil(ow)), static_cast<int>(std::ceil(oh)), cornerRadius * m.fit.scale,
                                  color);
    m.drawPiece(piece, m.output({x + w / 2, y + h / 2}), ow, oh, 0);
}

void Renderer::drawText(const std::string& text, float centreX, float centreY, float heightPx, const Color& color) {
    Impl& m = *impl_;
    m.fit = m.fitOutput();
    auto piece = m.pictures.text(text, static_cast<int>(std::lround(heightPx * m.fit.scale)), color);
    m.drawPiece(piece, m.output({centreX, centreY}), static_cast<float>(piece.w), static_cast<float>(piece.h), 0);
}

void Renderer::drawPicture(const Picture& picture, float x, float y, float w, float h, const Color& tint, float sweep) {
    Impl& m = *impl_;
    m.fit = m.fitOutput();
    if (!picture.empty())
        m.drawNamed(picture.name, {x + w / 2, y + h / 2}, {w, h}, 0, tint, {1, 1}, FillMethod::Radial, sweep);
}

void Renderer::keepStripBelow(float share) { impl_->stripShare = share; }

bool Renderer::upright() const { return Impl::upright(impl_->fitOutput()); }

Vec2 Renderer::toLogical(const Vec2& output) const {
    Impl::Fit f = impl_->fitOutput();
    return {(output.x - f.left) / f.scale, (output.y - f.top) / f.scale};
}

Rect Renderer::outputArea() const {
    Impl::Fit f = impl_->fitOutput();
    return {-f.left / f.scale, -f.top / f.scale, f.width / f.scale, f.height / f.scale};
}

Rect Renderer::stripBelow() const {
    Impl::Fit f = impl_->fitOutput();
    return {-f.left / f.scale, (f.height - f.strip - f.top) / f.scale, f.width / f.scale, f.strip / f.scale};
}

long Renderer::texturesMade() const { return impl_->pictures.texturesMade() + impl_->backsMade; }
long Renderer::backsComposed() const { return impl_->backsComposed; }

const std::vector<std::string>& Renderer::problems() const { return impl_->pictures.problems(); }

OffscreenFrame::OffscreenFrame(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        std::string why = SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " frame to draw into: " + why);
    }
}

OffscreenFrame::~OffscreenFrame() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

bool OffscreenFrame::savePng(const std::string& path, std::string& why) const {
    return writeOpaquePng(surface_, path, why);
}

}  // namespace engine
