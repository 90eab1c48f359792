// Turned looks of pictures, as a swaying customer and a tumbling burst piece
// draw them: the picture turned about its centre, what shows faded, and made
// as an ordinary texture rather than drawn into one.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/PictureCache.h"
#include "platform/Renderer.h"
#include "render/Frames.h"

namespace {

class PictureCacheTest : public ::testing::Test {
protected:
    engine::OffscreenFrame frame{200, 200};
    engine::PictureCache pictures{frame.renderer()};
    // An orange square emoji, 60 pixels.
    engine::PictureCache::Piece square = pictures.picture("emoji:1F7E7", 60, 60, 1, {});

    // `piece` drawn once at (10, 10) over white.
    void drawOnWhite(const engine::PictureCache::Piece& piece) {
        SDL_SetRenderDrawColor(frame.renderer(), 255, 255, 255, 255);
        SDL_RenderClear(frame.renderer());
        const SDL_Rect at{10, 10, piece.w, piece.h};
        SDL_RenderCopy(frame.renderer(), piece.texture, nullptr, &at);
        SDL_RenderFlush(frame.renderer());
    }
    rendertest::Rgb seen(int x, int y) const { return rendertest::pixel(frame.surface(), 10 + x, 10 + y); }
};

TEST_F(PictureCacheTest, ATurnIsTheSamePictureTurnedAboutItsCentre) {
    ASSERT_TRUE(square);
    drawOnWhite(square);
    const rendertest::Rgb orange = seen(30, 30);
    ASSERT_FALSE(rendertest::near(orange, {255, 255, 255}));

    const auto turned = pictures.turned(square, 45);
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned.w, 60 * 1.414, 4);  // a box that holds the square on its corner
    drawOnWhite(turned);
    const int middle = turned.w / 2;
    EXPECT_TRUE(rendertest::near(seen(middle, middle), orange)) << "its middle";
    EXPECT_TRUE(rendertest::near(seen(3, 3), {255, 255, 255})) << "the box's corner is empty";
    EXPECT_TRUE(rendertest::near(seen(middle, middle - 33), orange)) << "a corner stands up";
    EXPECT_TRUE(rendertest::near(seen(middle - 21, middle - 21), {255, 255, 255})) << "an edge lies across";
}

TEST_F(PictureCacheTest, AFadedTurnLetsHalfThrough) {
    drawOnWhite(square);
    const rendertest::Rgb orange = seen(30, 30);
    const auto faded = pictures.turned(square, 90, 0.5f);
    drawOnWhite(faded);
    const rendertest::Rgb half = seen(faded.w / 2, faded.h / 2);
    EXPECT_NEAR(half.r, (orange.r + 255) / 2, 4);
    EXPECT_NEAR(half.g, (orange.g + 255) / 2, 4);
    EXPECT_NEAR(half.b, (orange.b + 255) / 2, 4);
}

// A texture drawn into is lost with its pictures when a phone's or a graphics
// card's renderer is reset; an ordinary texture is kept.
TEST_F(PictureCacheTest, ATurnIsAnOrdinaryTextureNotOneDrawnInto) {
    const auto turned = pictures.turned(square, 30, 0.75f);
    int access = -1;
    ASSERT_EQ(SDL_QueryTexture(turned.texture, nullptr, &access, nullptr, nullptr), 0);
    EXPECT_EQ(access, SDL_TEXTUREACCESS_STATIC);
}

}  // namespace
