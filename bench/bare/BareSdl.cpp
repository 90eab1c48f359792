// tk_bare_sdl: draws a layout of quads and labels with bare SDL2, for measuring
// the engine's renderer against.
//
//   tk_bare_sdl --layout FILE --frames K        time per frame over K frames
//   tk_bare_sdl --layout FILE --first-frame     start, draw one frame, exit
//                [-o FRAME.png]                 ... and write the frame first
#include "bench/bare/BareSdl.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace bare {

namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kEmojiStrike = 109;  // the colour emoji font's one bitmap size
// Shapes are made once at this size and stretched to each quad's rectangle when drawn.
constexpr int kShapeSide = 64;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// Bounds a value read from a file before it is cast to Uint8, so 300 becomes 255 and not 44.
int channel(int v) { return std::clamp(v, 0, 255); }

}  // namespace

// The channels are cast to int because a stream would print a Uint8 as a character. A label's text
// comes last as it may hold spaces; a picture name may not, since readLayout reads it up to the
// next space.
void writeLayout(std::ostream& out, const Layout& layout) {
    for (const Quad& q : layout.quads)
        out << "quad " << q.picture << ' ' << q.rect.x << ' ' << q.rect.y << ' ' << q.rect.w << ' ' << q.rect.h << ' '
            << int(q.color.r) << ' ' << int(q.color.g) << ' ' << int(q.color.b) << ' ' << int(q.color.a) << '\n';
    for (const Text& t : layout.labels)
        out << "label " << t.centreX << ' ' << t.centreY << ' ' << t.height << ' ' << int(t.color.r) << ' '
            << int(t.color.g) << ' ' << int(t.color.b) << ' ' << int(t.color.a) << ' ' << t.text << '\n';
}

// Appends to `layout` without clearing it, so after a failure the items of the earlier lines are
// still there. Blank lines are skipped but counted, which keeps the number in `why` equal to the
// line's place in the file.
bool readLayout(std::istream& in, Layout& layout, std::string& why) {
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty()) continue;
        std::istringstream s(line);
        std::string kind;
        int r, g, b, a;
        s >> kind;
        bool ok = false;
        if (kind == "quad") {
            Quad q;
            ok = bool(s >> q.picture >> q.rect.x >> q.rect.y >> q.rect.w >> q.rect.h >> r >> g >> b >> a);
            q.color = {Uint8(channel(r)), Uint8(channel(g)), Uint8(channel(b)), Uint8(channel(a))};
            if (ok) layout.quads.push_back(q);
        } else if (kind == "label") {
            Text t;
            ok = bool(s >> t.centreX >> t.centreY >> t.height >> r >> g >> b >> a) && t.height > 0;
            t.color = {Uint8(channel(r)), Uint8(channel(g)), Uint8(channel(b)), Uint8(channel(a))};
            // Drops the one space after the alpha value, so that getline takes the rest of the
            // line, with any further leading spaces, as the text.
            s.get();
            std::getline(s, t.text);
            ok = ok && !t.text.empty();
            if (ok) layout.labels.push_back(t);
        }
        // An unknown first word ends here too, as neither branch has set `ok`.
        if (!ok) {
            why = "line " + std::to_string(n) + " is neither a quad nor a label: " + line;
            return false;
        }
    }
    return true;
}

// The order matters: fonts need TTF_Init, the renderer needs the surface, and textures need the
// renderer. The renderer draws straight into the surface's pixels, which savePng later reads. Text
// is rendered here, so draw() does no font work.
BareFrame::BareFrame(Layout layout) : layout_(std::move(layout)) {
    if (TTF_Init() != 0) fail("TTF_Init");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) fail("surface");
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) fail("software renderer");
    for (const Quad& q : layout_.quads) quadTextures_.push_back(picture(q.picture));
    for (const Text& t : layout_.labels) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(labelFont(t.height), t.text.c_str(), t.color);
        if (!s) fail("label \"" + t.text + "\"");
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
        // Centres the rendered text on its point: a text 100 pixels wide at centreX 640 starts at
        // x = 590.
        SDL_Rect where{t.centreX - s->w / 2, t.centreY - s->h / 2, s->w, s->h};
        SDL_FreeSurface(s);
        if (!tex) fail("label texture");
        labelTextures_.emplace_back(tex, where);
    }
}

// `quadTextures_` only borrows its pointers from `pictures_`, so destroying those as well would
// free a texture twice. Textures go before the renderer that owns them, and fonts are closed
// before TTF_Quit.
BareFrame::~BareFrame() {
    for (auto& [tex, where] : labelTextures_) SDL_DestroyTexture(tex);
    for (auto& [name, tex] : pictures_) SDL_DestroyTexture(tex);
    for (auto& [height, font] : labelFonts_) TTF_CloseFont(font);
    if (emojiFont_) TTF_CloseFont(emojiFont_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    TTF_Quit();
}

// The reference is to the map's own slot, null on first use, so opening the font also stores it
// for later labels of the same height.
TTF_Font* BareFrame::labelFont(int height) {
    TTF_Font*& font = labelFonts_[height];
    if (!font && !(font = TTF_OpenFont(kLabelFont, height))) fail(kLabelFont);
    return font;
}

// Returns the one texture kept for each name, making it on the first request. Quads with the same
// picture therefore share a texture, and draw() has to set the tint for each quad.
SDL_Texture* BareFrame::picture(const std::string& name) {
    SDL_Texture*& tex = pictures_[name];
    if (tex) return tex;
    SDL_Surface* s = nullptr;
    if (name.starts_with("emoji:")) {
        if (!emojiFont_ && !(emojiFont_ = TTF_OpenFont(kEmojiFont, kEmojiStrike))) fail(kEmojiFont);
        // Skips the six characters of "emoji:" and reads the rest as hexadecimal, so "emoji:1F35E"
        // gives 0x1F35E.
        Uint32 codePoint = std::stoul(name.substr(6), nullptr, 16);
        s = TTF_RenderGlyph32_Blended(emojiFont_, codePoint, SDL_Color{255, 255, 255, 255});
        if (!s) fail("glyph " + name);
    } else {
        s = SDL_CreateRGBSurfaceWithFormat(0, kShapeSide, kShapeSide, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) fail("shape " + name);
        const bool disc = name == "shape:circle";
        const float r = kShapeSide / 2.0f;
        for (int y = 0; y < kShapeSide; ++y)
            for (int x = 0; x < kShapeSide; ++x) {
                // Measures from the pixel's centre to the middle of the square, where r is 32. The
                // corner pixel has dx = dy = -31.5, and 1984.5 exceeds 1024, so it lies outside
                // the disc.
                float dx = x + 0.5f - r, dy = y + 0.5f - r;
                bool inside = !disc || dx * dx + dy * dy <= r * r;
                // The pitch is in bytes, hence the division by 4 to step in pixels. Pixels outside
                // are transparent white, not black, so mixing neighbours while scaling cannot
                // darken the rim.
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = inside ? 0xFFFFFFFFu : 0x00FFFFFFu;
            }
    }
    tex = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!tex) fail("texture " + name);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

void BareFrame::draw() {
    SDL_SetRenderDrawColor(renderer_, 128, 204, 255, 255);
    SDL_RenderClear(renderer_);
    for (size_t i = 0; i < layout_.quads.size(); ++i) {
        const Quad& q = layout_.quads[i];
        // Colour and alpha modulation stay on the texture, so without these calls a quad would
        // take the tint of the last one that shared its picture.
        SDL_SetTextureColorMod(quadTextures_[i], q.color.r, q.color.g, q.color.b);
        SDL_SetTextureAlphaMod(quadTextures_[i], q.color.a);
        SDL_RenderCopy(renderer_, quadTextures_[i], nullptr, &q.rect);
    }
    for (auto& [tex, where] : labelTextures_) SDL_RenderCopy(renderer_, tex, nullptr, &where);
    // SDL may queue render commands; flushing carries them out now, so a timed frame includes its
    // drawing and savePng finds finished pixels.
    SDL_RenderFlush(renderer_);
}

// Without the alpha channel, as every pixel is opaque: a third less to compress.
bool BareFrame::savePng(const std::string& path) const {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    bool ok = rgb && IMG_SavePNG(rgb, path.c_str()) == 0;
    // After a failed conversion `rgb` is null, which SDL_FreeSurface accepts.
    SDL_FreeSurface(rgb);
    return ok;
}

}  // namespace bare

#ifdef TK_BARE_PROGRAM
int main(int argc, char** argv) {
    std::string layoutFile, png;
    int frames = 0;
    bool firstFrame = false, unknown = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--layout" && i + 1 < argc) layoutFile = argv[++i];
        else if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--first-frame") firstFrame = true;
        else if (a == "-o" && i + 1 < argc) png = argv[++i];
        else unknown = true;
    }
    // The comparison holds when both modes or neither were asked for, so exactly one must be
    // given. A frame count that atoi reads as 0 counts as not given.
    if (unknown || layoutFile.empty() || (frames > 0) == firstFrame) {
        std::cerr << "usage: tk_bare_sdl --layout FILE (--frames K | --first-frame [-o FRAME.png])\n";
        return 2;
    }
    bare::Layout layout;
    std::string why;
    std::ifstream in(layoutFile);
    if (!in || !bare::readLayout(in, layout, why)) {
        std::cerr << "tk_bare_sdl: " << layoutFile << ": " << (in ? why : "cannot be read") << "\n";
        return 1;
    }
    try {
        bare::BareFrame frame(std::move(layout));
        if (firstFrame) {
            frame.draw();
            if (!png.empty() && !frame.savePng(png)) {
                std::cerr << "tk_bare_sdl: " << png << ": " << SDL_GetError() << "\n";
                return 1;
            }
            return 0;
        }
        std::vector<double> us;
        // Only draw() is timed; fonts and textures were made when `frame` was constructed.
        for (int i = 0; i < frames; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            frame.draw();
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(us.begin(), us.end());
        // For an even count this is the upper of the two middle values: with 4 frames, the third
        // smallest.
        std::cout << frames << " frames, median " << us[us.size() / 2] << " us per frame\n";
    } catch (const std::exception& e) {
        std::cerr << "tk_bare_sdl: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
#endif
