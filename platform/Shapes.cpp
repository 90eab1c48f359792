#include "platform/Shapes.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::shapes {

namespace {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

// Signed distances in pixels: negative inside, positive outside.
float roundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Close to the true distance near the edge, which is all the anti-aliasing needs.
float ellipse(float x, float y, float cx, float cy, float a, float b) {
    float px = (x - cx) / a, py = (y - cy) / b;
    float k0 = std::sqrt(px * px + py * py);
    float k1 = std::sqrt(px * px / (a * a) + py * py / (b * b));
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(a, b);
}

float segmentSide(float x, float y, float ax, float ay, float bx, float by, float& dist2) {
    float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
    float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    float dx = wx - ex * t, dy = wy - ey * t;
    dist2 = std::min(dist2, dx * dx + dy * dy);
    return ex * wy - ey * wx;
}

float triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    float d2 = 1e30f;
    float s0 = segmentSide(x, y, ax, ay, bx, by, d2);
    float s1 = segmentSide(x, y, bx, by, cx, cy, d2);
    float s2 = segmentSide(x, y, cx, cy, ax, ay, d2);
    bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    return inside ? -std::sqrt(d2) : std::sqrt(d2);
}

// Paints every pixel from its centre; the colour is kept under transparent
// pixels too, so that smooth scaling does not darken the edges.
template <class Shade>
SDL_Surface* paintWith(int w, int h, Shade&& shade) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Rounded half up as std::lround would, without its call for every channel:
    // the float product plus a half is exact in a double.
    auto byte = [](float v) { return static_cast<Uint32>(double(std::clamp(v, 0.0f, 1.0f) * 255) + 0.5); };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            Rgba c = shade(x + 0.5f, y + 0.5f);
            row[x] = byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
        }
    }
    return s;
}

float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Light from the top, a darker rim inside the edge: the colour a tint multiplies.
Rgba lit(float d, float y, int h, float rim) {
    float depth = -d;
    float shade = 0.8f + 0.2f * std::clamp(depth - rim + 0.5f, 0.0f, 1.0f);
    shade *= 1.0f - 0.07f * (y / static_cast<float>(h));
    return {shade, shade, shade, coverage(d)};
}

float rimWidth(int w, int h, float scale) {
    return std::clamp(0.045f * static_cast<float>(std::min(w, h)), 1.5f * scale, 6.0f * scale);
}

template <class Distance>
SDL_Surface* litShape(int w, int h, float scale, Distance&& distance) {
    float rim = rimWidth(w, h, scale);
    return paintWith(w, h, [&](float x, float y) { return lit(distance(x, y), y, h, rim); });
}

// A wooden counter top: a pale top edge, planks with seams and grain below it,
// and a shadowed lip.
SDL_Surface* counter(int w, int h, float scale) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float top = fh * 0.22f, lip = fh * 0.9f, plank = std::max(fh * 1.4f, 24.0f * scale);
    const float corner = std::min(4.0f * scale, std::min(fw, fh) / 4);
    return paintWith(w, h, [&](float x, float y) {
        float d = roundBox(x, y, fw / 2, fh / 2, fw / 2, fh / 2, corner);
        Rgba c;
        if (y < top) {
            c = {0.93f, 0.72f, 0.47f, 1};
        } else {
            float grain = 0.03f * std::sin(y * 0.9f / scale + std::sin(x * 0.05f / scale) * 2.0f);
            c = {0.78f + grain, 0.55f + grain, 0.33f + grain * 0.6f, 1};
            float seam = std::fmod(x, plank);
            if (seam < 1.5f * scale) c = {0.6f, 0.4f, 0.22f, 1};
            if (y > lip) c = {0.55f, 0.36f, 0.2f, 1};
        }
        if (std::fabs(y - top) < 1.0f * scale) c = {0.66f, 0.45f, 0.26f, 1};
        c.a = coverage(d);
        return c;
    });
}

}  // namespace

bool known(std::string_view name) {
    return name == "panel" || name == "circle" || name == "rect" || name == "bar" || name == "bubble" ||
           name == "counter";
}

bool stretches(std::string_view name) { return name == "rect"; }

SDL_Surface* paint(std::string_view name, int w, int h, float scale) {
    const float fw = static_cast<float>(std::max(w, 1)), fh = static_cast<float>(std::max(h, 1));
    const float cx = fw / 2, cy = fh / 2;
    if (name == "rect") return paintWith(4, 4, [](float, float) { return Rgba{}; });
    if (name == "panel") {
        float r = std::min(0.3f * std::min(fw, fh), 28.0f * scale);
        return litShape(w, h, scale, [=](float x, float y) { return roundBox(x, y, cx, cy, cx, cy, r); });
    }
    if (name == "circle")
        return litShape(w, h, scale, [=](float x, float y) { return ellipse(x, y, cx, cy, cx, cy); });
    if (name == "bar") {
        float r = std::min(fw, fh) / 2;
        return litShape(w, h, scale, [=](float x, float y) { return roundBox(x, y, cx, cy, cx, cy, r); });
    }
    if (name == "bubble") {
        // The body fills the top four fifths; the tail points down from left of centre.
        float bodyH = fh * 0.8f;
        float r = std::min(0.3f * std::min(fw, bodyH), 28.0f * scale);
        float tail = std::min(fw * 0.12f, bodyH * 0.5f);
        float tx = fw * 0.4f;
        return litShape(w, h, scale, [=](float x, float y) {
            float body = roundBox(x, y, cx, bodyH / 2, cx, bodyH / 2, r);
            float tip = triangle(x, y, tx - tail, bodyH - r * 0.5f, tx + tail, bodyH - r * 0.5f, tx - tail * 0.4f, fh);
            return std::min(body, tip);
        });
    }
    if (name == "counter") return counter(w, h, scale);
    return nullptr;
}

SDL_Surface* plainPanel(int w, int h, float radius) {
    const float cx = static_cast<float>(std::max(w, 1)) / 2, cy = static_cast<float>(std::max(h, 1)) / 2;
    const float r = std::clamp(radius, 0.0f, std::min(cx, cy));
    return paintWith(w, h, [=](float x, float y) { return Rgba{1, 1, 1, coverage(roundBox(x, y, cx, cy, cx, cy, r))}; });
}

SDL_Surface* placeholder(int w, int h) {
    const float fw = static_cast<float>(std::max(w, 1)), fh = static_cast<float>(std::max(h, 1));
    const float line = std::max(2.0f, std::min(fw, fh) * 0.08f);
    return paintWith(w, h, [=](float x, float y) {
        // Distance to either diagonal, measured across the picture's own proportions.
        float u = x / fw, v = y / fh;
        float across = std::min(std::fabs(u - v), std::fabs(u + v - 1)) * std::min(fw, fh);
        bool edge = x < line || y < line || x > fw - line || y > fh - line;
        if (across < line / 2 || edge) return Rgba{1, 1, 1, 1};
        return Rgba{1, 0, 1, 1};
    });
}

}  // namespace engine::shapes
