// Pictures drawn in code ("shape:panel", "shape:circle" ...). Each is painted
// once per pixel size into a light, anti-aliased surface that the tint colours
// when it is drawn: a slightly darker rim and a soft fall of light from the top
// give a flat colour the look of a friendly, pressable thing.
#pragma once

#include <string_view>

struct SDL_Surface;

namespace engine::shapes {

// Whether "shape:NAME" is one of ours.
bool known(std::string_view name);
// Shapes that look the same at any size are painted once, small, and stretched.
bool stretches(std::string_view name);
// The shape at w x h pixels; `scale` is output pixels per logical pixel, so
// that rims and corners keep their look in a bigger window. Null for an unknown name.
SDL_Surface* paint(std::string_view name, int w, int h, float scale);
// A plain rounded rectangle with corners of `radius` pixels, for panels drawn
// outside the scene.
SDL_Surface* plainPanel(int w, int h, float radius);
// What a picture that does not exist looks like: bright magenta, crossed.
SDL_Surface* placeholder(int w, int h);

}  // namespace engine::shapes
