// Turns picture names and label texts into textures of one SDL renderer, each
// at the very size it is drawn (so that drawing is a plain copy), made once and
// kept while it is drawn: colour emoji from Noto Color Emoji, shapes painted in
// code, texts in DejaVu Sans. A picture's tint is baked into its texture, so
// that drawing it is a plain blended copy rather than a colour modulation of
// every pixel; plain fills are the exception, drawn in their colour.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class PictureCache {
public:
    struct Source;
    // A texture to draw. `keepsShape`: fit it into the box without stretching
    // (an emoji); otherwise it fills the box (a shape). `mod`: the colour still
    // to multiply it by when it is drawn (white for a baked tint). `solid`: the
    // whole box in one colour, which a plain fill draws faster. `id` tells
    // apart every texture ever made, even one made where a freed one was.
    struct Piece {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool keepsShape = false;
        bool solid = false;
        Color mod;
        long id = 0;
        std::shared_ptr<const Source> source;  // what it was made from
        int x = 0;  // its left edge within the texture (a glyph cut from a reading's strip)
        explicit operator bool() const { return texture != nullptr; }
    };

    explicit PictureCache(SDL_Renderer* target);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture called `name` in `tint` for a drawing in a box of w x h output
    // pixels (an emoji keeps its shape inside it); `scale` is output pixels per
    // logical pixel.
    Piece picture(const std::string& name, int w, int h, float scale, const Color& tint);
    // A plain rounded rectangle.
    Piece panel(int w, int h, float radius, const Color& tint);
    // `piece` turned clockwise by `degrees` about its centre, in a box that
    // holds it turned, with what it lets through multiplied by `fade`, so that
    // it is drawn as a plain blended copy. Turned in memory from its pixels
    // painted again: no drawing into a texture, no conversion.
    Piece turned(const Piece& piece, float degrees, float fade = 1);
    // A text `pixels` high; empty for an empty text.
    Piece text(const std::string& text, int pixels, const Color& tint);
    // A reading (a clock, a count: digits and colons) as glyphs side by side at
    // the font's advances, each cut from one text of every digit and the colon:
    // they draw the very pixels of the whole text, and a new reading makes no
    // texture. Empty for another text.
    struct Reading {
        std::vector<Piece> glyphs;
        std::vector<int> at;  // each glyph's left edge, pixels from the reading's
        int w = 0, h = 0;
        explicit operator bool() const { return !glyphs.empty(); }
    };
    Reading reading(const std::string& text, int pixels, const Color& tint);
    // A colour channel as a byte, rounded as the drawing rounds it.
    static unsigned char channel(float v);
    // How many textures have been made so far.
    long texturesMade() const { return made_; }
    // Lets go of what has not been drawn for a while; called once a frame.
    void endFrame();

    // What could not be drawn, each named once.
    const std::vector<std::string>& problems() const { return problems_; }
    void reportOnce(const std::string& problem);

private:
    struct Texture;
    struct Emoji;
    using TexturePtr = std::unique_ptr<Texture>;
    using Painter = std::function<SDL_Surface*()>;

    // Paints the picture, bakes the tint into it and makes its texture; the
    // painter is kept to paint it again for a turn.
    TexturePtr upload(Painter paint, bool keepsShape, const Color& tint);
    // `kin`, if any, names the picture in its tint whatever its size: every
    // size is kept while one of them is drawn.
    Piece keep(std::map<std::string, TexturePtr>& cache, const std::string& key, TexturePtr texture,
               const std::string& kin = {});
    Piece reuse(std::map<std::string, TexturePtr>& cache, const std::string& key) const;
    Piece emoji(const std::string& name, const std::string& codes, int w, int h, const Color& tint);
    Piece placeholder(const std::string& name, int w, int h, const Color& tint);
    TTF_Font* emojiFont();
    TTF_Font* textFont(int pixels);

    SDL_Renderer* target_;
    long frame_ = 0;
    long made_ = 0;
    std::map<std::string, std::unique_ptr<Emoji>> emoji_;
    std::map<std::string, TexturePtr> sized_;  // shapes and placeholders by name and size
    std::map<std::string, TexturePtr> texts_;
    std::map<std::string, std::weak_ptr<long>> kin_;  // the clocks of kin, by name
    std::map<int, TTF_Font*> fonts_;
    TTF_Font* emojiFont_ = nullptr;
    bool emojiFontTried_ = false;
    std::vector<std::string> problems_;
};

}  // namespace engine
