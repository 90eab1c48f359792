// Reading drawn frames in tests: the colour of a pixel, PNG files, and how far
// two frames differ.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

namespace rendertest {

// Frees the surface a Surface owns. unique_ptr skips its deleter on null, so a load or conversion
// that failed is simply an empty Surface that callers test for.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
inline void PrintTo(const Rgb& c, std::ostream* os) { *os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// Each channel may be off by the tolerance itself, so 243 still passes for 255 with the default of
// 12, and 242 does not.
inline bool near(const Rgb& a, const Rgb& b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A point outside the surface gives -1 in all channels, which equals no drawn colour but is still
// near() black; inkAround in DrawnScene.h tests r >= 0 for this reason.
inline Rgb pixel(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1};
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 value = 0;
    // Copies just this pixel's bytes: with three bytes a pixel, reading a whole Uint32 would take
    // in a byte of the next one.
    SDL_memcpy(&value, p, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

// An independent copy, needed wherever a frame must outlive the next draw onto the same surface.
inline Surface copyOf(const SDL_Surface* s) {
    return Surface(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), SDL_PIXELFORMAT_ARGB8888, 0));
}

// As OffscreenFrame::savePng writes it: without alpha.
inline bool savePng(const SDL_Surface* s, const std::string& path) {
    Surface rgb(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), SDL_PIXELFORMAT_RGB24, 0));
    return rgb && IMG_SavePNG(rgb.get(), path.c_str()) == 0;
}

inline Surface loadPng(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()));
    return loaded ? copyOf(loaded.get()) : nullptr;
}

// Frames compare within a small tolerance: the mean difference of all colour
// channels, and the share of pixels with a channel more than 32 off.
struct Difference {
    bool sameSize = false;
    double meanChannel = 0;
    double farPixels = 0;
    bool small() const { return sameSize && meanChannel <= 2 && farPixels <= 0.01; }
};
inline void PrintTo(const Difference& d, std::ostream* os) {
    if (!d.sameSize) *os << "frames of different sizes";
    else *os << "mean channel difference " << d.meanChannel << ", " << d.farPixels * 100 << "% of pixels far off";
}

// Frames of different sizes return at once with both measures still 0, so sameSize has to be
// looked at too, as small() does.
inline Difference compare(const SDL_Surface* a, const SDL_Surface* b) {
    Difference d;
    d.sameSize = a->w == b->w && a->h == b->h;
    if (!d.sameSize) return d;
    double total = 0;
    long far = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            Rgb p = pixel(a, x, y), q = pixel(b, x, y);
            int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
            total += dr + dg + db;
            // A pixel counts once however many of its channels are off. For 1280x720, small()
            // allows 9216 such pixels, 1% of 921600.
            if (dr > 32 || dg > 32 || db > 32) ++far;
        }
    const double pixels = static_cast<double>(a->w) * a->h;
    d.meanChannel = total / (pixels * 3);
    d.farPixels = static_cast<double>(far) / pixels;
    return d;
}

}  // namespace rendertest
