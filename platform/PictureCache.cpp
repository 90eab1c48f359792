#include "platform/PictureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <span>
#include <string_view>

#include "platform/Shapes.h"

namespace engine {

namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kEmojiFontSize = 109;  // the size of the font's only bitmaps
constexpr const char* kTextFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Frames a sized picture or a text may go undrawn before its texture is let go,
// once no size of it in its tint is drawn either: something that swells, drains
// or counts goes through the same sizes again, a payment or a customer later.
constexpr long kKeepFrames = 120;

Uint32* row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

// Gives fully transparent pixels the colour of their visible neighbours, so that
// smooth scaling blends an edge towards its own colour rather than black.
void bleedEdges(SDL_Surface* s) {
    SDL_Surface* copy = SDL_DuplicateSurface(s);
    if (!copy) return;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            if (row(copy, y)[x] >> 24) continue;
            Uint32 r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= s->w || ny >= s->h) continue;
                    Uint32 p = row(copy, ny)[nx];
                    if (!(p >> 24)) continue;
                    r += p >> 16 & 0xFF, g += p >> 8 & 0xFF, b += p & 0xFF, ++n;
                }
            if (n) row(s, y)[x] = (r / n) << 16 | (g / n) << 8 | (b / n);
        }
    SDL_FreeSurface(copy);
}

// Half the size, each pixel the alpha-weighted mean of four.
SDL_Surface* halve(SDL_Surface* s) {
    int w = std::max(s->w / 2, 1), h = std::max(s->h / 2, 1);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 a = 0, r = 0, g = 0, b = 0, pr = 0, pg = 0, pb = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    Uint32 p = row(s, std::min(2 * y + dy, s->h - 1))[std::min(2 * x + dx, s->w - 1)];
                    Uint32 pa = p >> 24;
                    a += pa;
                    r += (p >> 16 & 0xFF) * pa, g += (p >> 8 & 0xFF) * pa, b += (p & 0xFF) * pa;
                    pr += p >> 16 & 0xFF, pg += p >> 8 & 0xFF, pb += p & 0xFF;
                }
            if (a) row(out, y)[x] = (a / 4) << 24 | (r / a) << 16 | (g / a) << 8 | (b / a);
            else row(out, y)[x] = (pr / 4) << 16 | (pg / 4) << 8 | (pb / 4);
        }
    return out;
}

// "1F468-200D-1F373" → the code points; empty when it is not that.
std::u32string codePoints(const std::string& codes) {
    std::u32string out;
    size_t at = 0;
    while (at <= codes.size()) {
        size_t dash = codes.find('-', at);
        if (dash == std::string::npos) dash = codes.size();
        unsigned value = 0;
        auto [end, ec] = std::from_chars(codes.data() + at, codes.data() + dash, value, 16);
        if (dash == at || ec != std::errc{} || end != codes.data() + dash || value > 0x10FFFF) return {};
        out.push_back(static_cast<char32_t>(value));
        at = dash + 1;
    }
    return out;
}

std::string utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// What a tint adds to a cache key; nothing for plain white.
std::string tintKey(const Color& tint) {
    if (tint == Color{}) return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", PictureCache::channel(tint.r), PictureCache::channel(tint.g),
                  PictureCache::channel(tint.b), PictureCache::channel(tint.a));
    return buf;
}

// Multiplies every pixel by the tint, as the renderer's colour modulation does.
void bake(SDL_Surface* s, const Color& tint) {
    const Uint32 mr = PictureCache::channel(tint.r), mg = PictureCache::channel(tint.g), mb = PictureCache::channel(tint.b),
                 ma = PictureCache::channel(tint.a);
    if ((mr & mg & mb & ma) == 255) return;
    for (int y = 0; y < s->h; ++y)
        for (Uint32& p : std::span(row(s, y), static_cast<size_t>(s->w)))
            p = ((p >> 24) * ma / 255) << 24 | ((p >> 16 & 0xFF) * mr / 255) << 16 | ((p >> 8 & 0xFF) * mg / 255) << 8 |
                (p & 0xFF) * mb / 255;
}

// `s` turned clockwise by `degrees` about its centre into a new w x h picture
// centred on it, what it lets through multiplied by `fade` (0..255). Each pixel
// is the mean of the four nearest of `s`, weighted by how much of each shows,
// so an edge blends towards its own colour and nothing outside `s` darkens it.
// Walked in 1/65536ths of a pixel, weighed in 1/256ths.
SDL_Surface* turn(SDL_Surface* s, float degrees, Uint32 fade, int w, int h) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const float a = degrees * 3.14159265f / 180, c = std::cos(a), sn = std::sin(a);
    const float ox = static_cast<float>(w) / 2, oy = static_cast<float>(h) / 2;
    // One pixel of margin keeps every position positive, so a shift rounds down.
    const float ix = static_cast<float>(s->w) / 2 + 0.5f, iy = static_cast<float>(s->h) / 2 + 0.5f;
    const auto fixed = [](float v) { return static_cast<int>(std::lround(v * 65536)); };
    const int du = fixed(c), dv = fixed(-sn);
    const int sw = s->w + 2, sh = s->h + 2;  // the source with its margin
    auto at = [s](int x, int y) -> Uint32 {   // a pixel of the source with its margin
        return x < 1 || y < 1 || x > s->w || y > s->h ? 0 : row(s, y - 1)[x - 1];
    };
    for (int y = 0; y < h; ++y) {
        Uint32* to = row(out, y);
        const float dy = static_cast<float>(y) + 0.5f - oy, dx = 0.5f - ox;
        int u = fixed(dx * c + dy * sn + ix), v = fixed(-dx * sn + dy * c + iy);
        for (int x = 0; x < w; ++x, u += du, v += dv) {
            if (u < 0 || v < 0) continue;
            const int u0 = u >> 16, v0 = v >> 16;
            if (u0 + 1 >= sw || v0 + 1 >= sh) continue;
            const Uint32 ku = static_cast<Uint32>(u >> 8 & 0xFF), kv = static_cast<Uint32>(v >> 8 & 0xFF);
            Uint32 p[4];
            if (u0 >= 1 && v0 >= 1 && u0 < s->w && v0 < s->h) {
                const Uint32* top = row(s, v0 - 1) + (u0 - 1);
                const Uint32* bottom = row(s, v0) + (u0 - 1);
                p[0] = top[0], p[1] = top[1], p[2] = bottom[0], p[3] = bottom[1];
            } else {
                p[0] = at(u0, v0), p[1] = at(u0 + 1, v0), p[2] = at(u0, v0 + 1), p[3] = at(u0 + 1, v0 + 1);
            }
            // The weights add up to 1 << 16, so the sums stay within 32 bits.
            const Uint32 k[4] = {(256 - ku) * (256 - kv), ku * (256 - kv), (256 - ku) * kv, ku * kv};
            Uint32 al = 0, r = 0, g = 0, b = 0;
            for (int i = 0; i < 4; ++i) {
                const Uint32 ka = k[i] * (p[i] >> 24);
                al += ka;
                r += ka * (p[i] >> 16 & 0xFF);
                g += ka * (p[i] >> 8 & 0xFF);
                b += ka * (p[i] & 0xFF);
            }
            if (!al) continue;
            const float per = 1.0f / static_cast<float>(al);
            const auto alpha = static_cast<Uint32>(static_cast<float>(al) * static_cast<float>(fade) * (1.0f / (255 << 16)) + 0.5f);
            to[x] = alpha << 24 | static_cast<Uint32>(static_cast<float>(r) * per + 0.5f) << 16 |
                    static_cast<Uint32>(static_cast<float>(g) * per + 0.5f) << 8 | static_cast<Uint32>(static_cast<float>(b) * per + 0.5f);
        }
    }
    return out;
}

std::string hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

}  // namespace

// What a texture was made from, shared with its turns: the frame it was last
// drawn in, and how to paint its pixels again (tint baked) to turn them.
struct PictureCache::Source {
    long lastUsed = 0;
    Painter paint;
};

struct PictureCache::Texture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::shared_ptr<Source> source = std::make_shared<Source>();
    // A turn's picture: a turn stays while the picture is still drawn, since a
    // customer sways back through the same few turns as it walks away.
    std::shared_ptr<const Source> turnOf;
    // The frame any size of its picture in its tint was last drawn.
    std::shared_ptr<long> kin;
    long id = 0;
    bool keepsShape = false;
    long drawn() const {
        const long own = turnOf ? std::max(source->lastUsed, turnOf->lastUsed) : source->lastUsed;
        return kin ? std::max(own, *kin) : own;
    }
    ~Texture() {
        if (texture) SDL_DestroyTexture(texture);
    }
    Piece piece() const { return {texture, w, h, keepsShape, false, {}, id, source}; }
};

// One emoji at its full size and halved again and again: a drawing of it is
// scaled smoothly from the copy just bigger than itself, once, and then kept at
// exactly its size, which the renderer copies pixel for pixel. The halves are
// made as drawings need them.
struct PictureCache::Emoji {
    std::vector<SDL_Surface*> sizes;  // largest first; empty when it cannot be drawn
    ~Emoji() {
        for (SDL_Surface* s : sizes) SDL_FreeSurface(s);
    }
    // The smallest size at least w x h, or the full one when none is.
    SDL_Surface* atLeast(int w, int h) {
        for (SDL_Surface* s = sizes.back(); s->w >= 32 && s->h >= 32 && std::max(s->w / 2, 1) >= w &&
                                            std::max(s->h / 2, 1) >= h;
             s = sizes.back()) {
            SDL_Surface* half = halve(s);
            if (!half) break;
            bleedEdges(half);
            sizes.push_back(half);
        }
        SDL_Surface* from = sizes.front();
        for (SDL_Surface* s : sizes)
            if (s->w >= w && s->h >= h) from = s;
        return from;
    }
};

PictureCache::PictureCache(SDL_Renderer* target) : target_(target) { TTF_Init(); }

PictureCache::~PictureCache() {
    emoji_.clear();
    sized_.clear();
    texts_.clear();
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (emojiFont_) TTF_CloseFont(emojiFont_);
    TTF_Quit();
}

void PictureCache::reportOnce(const std::string& problem) {
    if (std::find(problems_.begin(), problems_.end(), problem) != problems_.end()) return;
    problems_.push_back(problem);
    std::cerr << "tapkitchen: " << problem << "\n";
}

unsigned char PictureCache::channel(float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

PictureCache::TexturePtr PictureCache::upload(Painter paint, bool keepsShape, const Color& tint) {
    auto t = std::make_unique<Texture>();
    t->source->paint = [paint = std::move(paint), tint] {
        SDL_Surface* s = paint();
        if (s) bake(s, tint);
        return s;
    };
    SDL_Surface* surface = t->source->paint();
    if (!surface) return nullptr;
    t->texture = SDL_CreateTextureFromSurface(target_, surface);
    t->w = surface->w;
    t->h = surface->h;
    t->source->lastUsed = frame_;
    t->id = ++made_;
    t->keepsShape = keepsShape;
    SDL_FreeSurface(surface);
    if (!t->texture) return nullptr;
    SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t->texture, SDL_ScaleModeLinear);
    return t;
}

PictureCache::Piece PictureCache::keep(std::map<std::string, TexturePtr>& cache, const std::string& key,
                                       TexturePtr texture, const std::string& kin) {
    if (!texture) return {};
    if (!kin.empty()) {
        std::weak_ptr<long>& clock = kin_[kin];
        texture->kin = clock.lock();
        if (!texture->kin) clock = texture->kin = std::make_shared<long>(frame_);
    }
    Piece p = texture->piece();
    cache[key] = std::move(texture);
    return p;
}

PictureCache::Piece PictureCache::reuse(std::map<std::string, TexturePtr>& cache, const std::string& key) const {
    auto it = cache.find(key);
    if (it == cache.end()) return {};
    it->second->source->lastUsed = frame_;
    if (it->second->kin) *it->second->kin = frame_;
    return it->second->piece();
}

PictureCache::Piece PictureCache::picture(const std::string& name, int w, int h, float scale, const Color& tint) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (name.starts_with("emoji:")) return emoji(name, name.substr(6), w, h, tint);
    std::string shape = name.starts_with("shape:") ? name.substr(6) : std::string();
    if (!shapes::known(shape)) {
        reportOnce("there is no picture called \"" + name + "\"; it is drawn as a magenta square");
        return placeholder(name, w, h, tint);
    }
    // A solid shape is a plain fill in its colour, one texture for every size
    // and colour (for the rare turned one).
    if (shapes::stretches(shape)) {
        Piece p = reuse(sized_, name);
        if (!p) p = keep(sized_, name, upload([shape, w, h, scale] { return shapes::paint(shape, w, h, scale); }, false, {}));
        p.solid = true;
        p.mod = tint;
        return p;
    }
    std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h) + tintKey(tint);
    if (Piece p = reuse(sized_, key)) return p;
    return keep(sized_, key, upload([shape, w, h, scale] { return shapes::paint(shape, w, h, scale); }, false, tint),
                name + tintKey(tint));
}

PictureCache::Piece PictureCache::panel(int w, int h, float radius, const Color& tint) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    std::string key = "panel@" + std::to_string(w) + "x" + std::to_string(h) + "r" + std::to_string(radius) + tintKey(tint);
    if (Piece p = reuse(sized_, key)) return p;
    return keep(sized_, key, upload([w, h, radius] { return shapes::plainPanel(w, h, radius); }, false, tint),
                "panel" + tintKey(tint));
}

// Magenta whatever the tint; only its see-through part counts.
PictureCache::Piece PictureCache::placeholder(const std::string& name, int w, int h, const Color& tint) {
    std::string key = "missing:" + name + "@" + std::to_string(w) + "x" + std::to_string(h);
    Piece p = reuse(sized_, key);
    if (!p) p = keep(sized_, key, upload([w, h] { return shapes::placeholder(w, h); }, false, {}));
    p.mod = {1, 1, 1, tint.a};
    return p;
}

PictureCache::Piece PictureCache::turned(const Piece& piece, float degrees, float fade) {
    const std::string key = "turned:" + std::to_string(piece.id) + "@" + std::to_string(degrees) + "~" + std::to_string(channel(fade));
    if (Piece p = reuse(sized_, key)) return p;
    if (!piece.source || !piece.source->paint) return {};
    const float a = degrees * 3.14159265f / 180, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const float pw = static_cast<float>(piece.w), ph = static_cast<float>(piece.h);
    const int w = static_cast<int>(std::ceil(pw * c + ph * s)) + 2, h = static_cast<int>(std::ceil(pw * s + ph * c)) + 2;
    auto turning = [from = piece.source, degrees, fade = channel(fade), w, h]() -> SDL_Surface* {
        SDL_Surface* own = from->paint();
        if (!own) return nullptr;
        SDL_Surface* out = turn(own, degrees, fade, w, h);
        SDL_FreeSurface(own);
        return out;
    };
    TexturePtr t = upload(turning, piece.keepsShape, {});
    if (!t) return {};
    t->turnOf = piece.source;
    Piece p = keep(sized_, key, std::move(t));
    p.mod = piece.mod;
    return p;
}

TTF_Font* PictureCache::emojiFont() {
    if (!emojiFontTried_) {
        emojiFontTried_ = true;
        emojiFont_ = TTF_OpenFont(kEmojiFont, kEmojiFontSize);
        if (!emojiFont_)
            reportOnce(std::string("cannot open the emoji font ") + kEmojiFont + " (" + TTF_GetError() +
                       "); emoji are drawn as magenta squares");
    }
    return emojiFont_;
}

PictureCache::Piece PictureCache::emoji(const std::string& name, const std::string& codes, int w, int h,
                                        const Color& tint) {
    auto found = emoji_.find(name);
    if (found == emoji_.end()) {
        auto e = std::make_unique<Emoji>();
        std::u32string points = codePoints(codes);
        TTF_Font* font = emojiFont();
        SDL_Surface* glyph = nullptr;
        if (points.empty()) {
            reportOnce("\"" + name + "\" does not name an emoji by its hexadecimal code points; it is drawn as a magenta square");
        } else if (font && !TTF_GlyphIsProvided32(font, points[0])) {
            reportOnce("the emoji font has no " + hex(points[0]) + " for \"" + name + "\"; it is drawn as a magenta square");
        } else if (font) {
            const SDL_Color white{255, 255, 255, 255};
            glyph = points.size() == 1 ? TTF_RenderGlyph32_Blended(font, points[0], white)
                                       : TTF_RenderUTF8_Blended(font, utf8(points).c_str(), white);
            if (!glyph) reportOnce("cannot draw \"" + name + "\": " + TTF_GetError());
        }
        if (glyph) {
            SDL_Surface* full = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(glyph);
            if (full) {
                bleedEdges(full);
                e->sizes.push_back(full);
            }
        }
        found = emoji_.emplace(name, std::move(e)).first;
    }
    const auto& sizes = found->second->sizes;
    if (sizes.empty()) return placeholder(name, w, h, tint);
    // Fitted into the box without stretching.
    SDL_Surface* full = sizes.front();
    const float k = std::min(static_cast<float>(w) / static_cast<float>(full->w), static_cast<float>(h) / static_cast<float>(full->h));
    const int fw = std::max(1, static_cast<int>(std::lround(static_cast<float>(full->w) * k)));
    const int fh = std::max(1, static_cast<int>(std::lround(static_cast<float>(full->h) * k)));
    const std::string key = name + "@" + std::to_string(fw) + "x" + std::to_string(fh) + tintKey(tint);
    if (Piece p = reuse(sized_, key)) return p;
    SDL_Surface* from = found->second->atLeast(fw, fh);
    auto scaled = [from, fw, fh]() -> SDL_Surface* {
        SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (exact && SDL_SoftStretchLinear(from, nullptr, exact, nullptr) != 0) {
            SDL_FreeSurface(exact);
            return nullptr;
        }
        return exact;
    };
    return keep(sized_, key, upload(scaled, true, tint), name + tintKey(tint));
}

TTF_Font* PictureCache::textFont(int pixels) {
    if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(kTextFont, pixels);
    if (!font) reportOnce(std::string("cannot open the text font ") + kTextFont + " (" + TTF_GetError() + "); texts are not drawn");
    else TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    fonts_[pixels] = font;
    return font;
}

PictureCache::Piece PictureCache::text(const std::string& text, int pixels, const Color& tint) {
    if (text.empty() || pixels < 1) return {};
    std::string key = std::to_string(pixels) + tintKey(tint) + "|" + text;
    if (Piece p = reuse(texts_, key)) return p;
    TTF_Font* font = textFont(pixels);
    if (!font) return {};
    // Wrapped at line breaks only, so that a text may have several lines.
    auto wrapped = [font, text] { return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0); };
    return keep(texts_, key, upload(wrapped, true, tint), tintKey(tint) + "|" + text);
}

PictureCache::Reading PictureCache::reading(const std::string& text, int pixels, const Color& tint) {
    static constexpr std::string_view kChars = "0123456789:";
    if (text.empty() || text.find_first_not_of(kChars) != std::string::npos) return {};
    const Piece strip = this->text(std::string(kChars), pixels, tint);
    TTF_Font* font = strip ? textFont(pixels) : nullptr;
    if (!font) return {};
    // Where each glyph starts in the strip, and how wide it is.
    std::array<int, kChars.size()> start{}, advance{};
    for (size_t i = 0; i < kChars.size(); ++i) {
        start[i] = i ? start[i - 1] + advance[i - 1] : 0;
        TTF_GlyphMetrics32(font, static_cast<Uint32>(kChars[i]), nullptr, nullptr, nullptr, nullptr, &advance[i]);
    }
    Reading r;
    r.h = strip.h;
    for (char c : text) {
        const size_t i = kChars.find(c);
        Piece glyph = strip;
        glyph.x = start[i];
        glyph.w = advance[i];
        r.glyphs.push_back(glyph);
        r.at.push_back(r.w);
        r.w += glyph.w;
    }
    return r;
}

void PictureCache::endFrame() {
    ++frame_;
    for (auto* cache : {&sized_, &texts_})
        std::erase_if(*cache, [this](const auto& entry) { return entry.second->drawn() < frame_ - kKeepFrames; });
    std::erase_if(kin_, [](const auto& entry) { return entry.second.expired(); });
}

}  // namespace engine
