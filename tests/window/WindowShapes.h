// The shapes of window the game is checked in (a phone or tablet held sideways,
// and one held upright), and where a logical point lands in such a window.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "platform/Math.h"
#include "platform/Renderer.h"

namespace windowtest {

struct WindowShape {
    const char* name;
    int width, height;  // output pixels
};
inline void PrintTo(const WindowShape& s, std::ostream* os) { *os << s.name; }

inline auto windowShapes() {
    return ::testing::Values(WindowShape{"Sideways16by9", 1280, 720}, WindowShape{"Sideways16by10", 1280, 800},
                             WindowShape{"Sideways4by3", 1024, 768}, WindowShape{"Upright", 720, 1280});
}

// The output pixel of a logical point, read back from the renderer's own mapping.
inline engine::Vec2 toOutput(const engine::Renderer& r, engine::Vec2 logical) {
    const engine::Vec2 origin = r.toLogical({0, 0}), one = r.toLogical({1, 1});
    return {(logical.x - origin.x) / (one.x - origin.x), (logical.y - origin.y) / (one.y - origin.y)};
}

}  // namespace windowtest
