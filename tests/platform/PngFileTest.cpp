// Frames written as PNG: read back, every pixel is the frame's own, in an 8-bit
// RGB file, so screenshots show exactly what was drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/PngFile.h"
#include "tests/render/Frames.h"

namespace {

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each channel different (a swapped pair shows), smooth runs and noise.
rendertest::Surface frame(int w, int h) {
    rendertest::Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    unsigned noise = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            noise = noise * 1103515245u + 12345u;
            const Uint8 r = static_cast<Uint8>(x * 3), g = static_cast<Uint8>(y * 5);
            const Uint8 b = x < w / 2 ? static_cast<Uint8>(x + y) : static_cast<Uint8>(noise >> 16);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, 255);
        }
    return s;
}

TEST(PngFile, ReadsBackAsTheFramesOwnPixels) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "frame.png";
    for (auto [w, h] : {std::pair{97, 61}, std::pair{1280, 720}}) {
        rendertest::Surface s = frame(w, h);
        std::string why;
        ASSERT_TRUE(engine::writeOpaquePng(s.get(), file.string(), why)) << why;
        // The header's colour type, byte 25: 2 is RGB without alpha.
        const std::string bytes = bytesOf(file);
        ASSERT_GT(bytes.size(), 25u);
        EXPECT_EQ(bytes[25], 2);
        rendertest::Surface back = rendertest::loadPng(file.string());
        ASSERT_TRUE(back);
        ASSERT_EQ(back->w, w);
        ASSERT_EQ(back->h, h);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) wrong += rendertest::pixel(back.get(), x, y) != rendertest::pixel(s.get(), x, y);
        EXPECT_EQ(wrong, 0) << w << "x" << h;
    }
}

TEST(PngFile, SaysWhyAFileCannotBeWritten) {
    rendertest::Surface s = frame(16, 16);
    std::string why;
    EXPECT_FALSE(engine::writeOpaquePng(s.get(), "/nonexistent-folder/frame.png", why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
