// Frames written as PNG files.
#pragma once

#include <SDL.h>

#include <string>

namespace engine {

// Writes an opaque ARGB8888 surface as an 8-bit RGB PNG (every pixel is opaque,
// so no alpha: a third less to compress), straight from its pixels with no
// converted copy, made for speed over size. False, and why, when it cannot.
bool writeOpaquePng(const SDL_Surface* surface, const std::string& path, std::string& why);

}  // namespace engine
