// A frame drawn with SDL2, SDL2_ttf and SDL2_image alone, no engine: the
// yardstick the engine's renderer is measured against. It draws a list of
// textured quads (colour emoji glyphs and plain shapes) and labels into a
// software renderer on a 1280x720 surface, the way a hand-written program would:
// every texture made once up front, glyphs kept at the font's own size and
// scaled as they are drawn.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bare {

// A picture stretched over a rectangle of the frame: "emoji:1F35E" is that
// glyph of the colour emoji font, "shape:circle" a disc, any other name a square.
struct Quad {
    std::string picture;
    SDL_Rect rect{};
    SDL_Color color{255, 255, 255, 255};
};

// A line of text centred on a point, `height` pixels tall.
struct Text {
    std::string text;
    int centreX = 0, centreY = 0, height = 0;
    SDL_Color color{0, 0, 0, 255};
};

// What one frame draws, in drawing order: quads, then labels.
struct Layout {
    std::vector<Quad> quads;
    std::vector<Text> labels;
};

// One item a line: "quad PICTURE X Y W H R G B A" or "label X Y HEIGHT R G B A TEXT...".
void writeLayout(std::ostream& out, const Layout& layout);
// False, and the line that is wrong, when the text is no layout.
bool readLayout(std::istream& in, Layout& layout, std::string& why);

class BareFrame {
public:
    static constexpr int kWidth = 1280, kHeight = 720;

    // Opens the fonts and makes every texture the layout needs. Throws
    // std::runtime_error when SDL, a font or a glyph fails.
    explicit BareFrame(Layout layout);
    ~BareFrame();
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    // Clears the surface and draws the whole layout.
    void draw();
    SDL_Surface* surface() const { return surface_; }
    bool savePng(const std::string& path) const;

private:
    SDL_Texture* picture(const std::string& name);
    TTF_Font* labelFont(int height);

    Layout layout_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TTF_Font* emojiFont_ = nullptr;
    std::map<int, TTF_Font*> labelFonts_;
    std::map<std::string, SDL_Texture*> pictures_;
    std::vector<SDL_Texture*> quadTextures_;                    // one per quad
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> labelTextures_;  // one per label, with where it goes
};

}  // namespace bare
