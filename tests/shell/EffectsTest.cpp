// The decorative effects in a small scene: a blinking star with a spark and a
// hidden child, a blinker without sprites, and a turning card; and the card of
// the shipped main menu, seen turning on the drawn frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/Renderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "render/Frames.h"
#include "shell/BlinkEffect.h"
#include "shell/FlipImage.h"
#include "support/GameFixture.h"

namespace tapkitchen {
namespace {

// Steps a scene frame by frame and compares what the effects left behind with values worked out
// from the frame count. EffectsTest reads colours, rotations and picture names straight from the
// objects, while MenuCardTest judges the card by the pixels of a rendered frame. An extra frame
// before a loop would shift the expected angles.
constexpr int kEffects = 7;

class EffectsTest : public GameFixture<> {
protected:
    EffectsTest() : GameFixture(TK_FIXTURES_DIR "/settings") { load(kEffects); }
    engine::SpriteRenderer& sprite(const std::string& path) const {
        return *world().find(path)->getComponent<engine::SpriteRenderer>();
    }
};

TEST_F(EffectsTest, SpritesBlinkWhiteOffAndOnWhileTheObjectIsActive) {
    int vanished = 0, shown = 0;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        const engine::Color c = sprite("Blinker").color;
        EXPECT_EQ(sprite("Blinker/Spark").color, c) << "the object and its children blink together";
        ASSERT_TRUE(c == (engine::Color{1, 1, 1, 0}) || c == (engine::Color{1, 1, 1, 1})) << "frame " << i;
        (c.a == 0 ? vanished : shown)++;
    }
    EXPECT_GT(vanished, 0);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(sprite("Blinker/Hidden").color, (engine::Color{0, 1, 0, 1})) << "an inactive child is left alone";
    EXPECT_TRUE(world().errors().empty()) << world().errors().front();

    world().find("Blinker")->setActive(false);
    // Either blink colour may be caught here. It also serves the restart check below, whose loop
    // ends at the first frame that differs from it.
    const engine::Color still = sprite("Blinker").color;
    frames(100);
    EXPECT_EQ(sprite("Blinker").color, still) << "deactivation stops the blinking";

    world().find("Blinker")->setActive(true);
    bool changed = false;
    for (int i = 0; i < 200 && !changed; ++i) {
        frames(1);
        changed = !(sprite("Blinker").color == still);
    }
    EXPECT_TRUE(changed) << "each activation starts it again";
}

// Three half turns of 19 frames each. The end angles last two frames: frame 18 gives 180 rising,
// and frame 19 gives 180 - 0 = 180 falling.
TEST_F(EffectsTest, CardTurnsUpAndDownSwappingPicturesEdgeOn) {
    // Frame by frame: 0, 10 .. 180 rising, then 180 .. 0 falling, and round again.
    for (int frame = 0; frame < 3 * 19; ++frame) {
        frames(1);
        const int step = frame % 19;
        const bool rising = (frame / 19) % 2 == 0;
        const int angle = rising ? step * 10 : 180 - step * 10;
        // The picture changes on reaching 90 from either side, so 90 itself depends on the
        // direction: frame 9 rises to it and shows the face, frame 28 falls to it and shows the
        // back.
        const bool face = rising ? angle >= 90 : angle > 90;
        const engine::Vec3 r = world().find("Card")->localRotation;
        ASSERT_EQ(r, (engine::Vec3{0, static_cast<float>(angle), 0})) << "frame " << frame;
        ASSERT_EQ(sprite("Card").picture.name, face ? "emoji:1F0CF" : "shape:rect") << "frame " << frame;
    }
}

// Five frames leave the card at 40 degrees. Had it gone on turning, 40 more would bring it to 60
// (frame 44 is step 6, rising); begun again from 0, it would be at 10. Neither can pass for
// standing still.
TEST_F(EffectsTest, CardStaysStillAfterADeactivation) {
    frames(5);
    world().find("Card")->setActive(false);
    world().find("Card")->setActive(true);
    const engine::Vec3 still = world().find("Card")->localRotation;
    frames(40);
    EXPECT_EQ(world().find("Card")->localRotation, still);
}

class MenuCardTest : public GameFixture<> {
protected:
    MenuCardTest() { load(0); }
    // Pixels unlike the sky along the row through the card's middle.
    int drawnWidth() {
        renderer.drawFrame(world());
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vec2 at = camera->worldToScreen(world().find("FlipCard")->position());
        // Channels go from 0..1 to 0..255, and the added 0.5 makes the cast round to nearest: 0.5
        // gives 128, not 127.
        const rendertest::Rgb sky{static_cast<int>(camera->background.r * 255 + 0.5f),
                                  static_cast<int>(camera->background.g * 255 + 0.5f),
                                  static_cast<int>(camera->background.b * 255 + 0.5f)};
        int width = 0;
        for (int dx = -120; dx <= 120; ++dx)
            width += !rendertest::near(rendertest::pixel(frame.surface(), static_cast<int>(at.x) + dx,
                                                         static_cast<int>(at.y)),
                                       sky, 8);
        return width;
    }

    // Must stay declared before renderer, whose initialiser calls frame.renderer(); members are
    // built in this order and destroyed in reverse.
    engine::OffscreenFrame frame;
    engine::Renderer renderer{frame.renderer()};
};

TEST_F(MenuCardTest, TheMenuCardIsSeenFullFaceAndEdgeOnWithinAHalfTurn) {
    ASSERT_NE(world().find("FlipCard"), nullptr);
    // Starts above the 241 columns drawnWidth looks at, so the first frame replaces it.
    int widest = 0, narrowest = 1000;
    for (int i = 0; i < 19; ++i) {
        frames(1);
        const int width = drawnWidth();
        widest = std::max(widest, width);
        narrowest = std::min(narrowest, width);
    }
    EXPECT_GT(widest, 150) << "the card, 2.4 units wide, facing";
    EXPECT_LT(narrowest, 10) << "edge-on";
    EXPECT_TRUE(renderer.problems().empty()) << renderer.problems().front();
    EXPECT_TRUE(world().errors().empty()) << world().errors().front();
}

}  // namespace
}  // namespace tapkitchen
