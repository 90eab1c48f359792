// Objects turned about the vertical (or horizontal) axis, as a flipping card is:
// drawn narrower (or lower) by the cosine of the angle, with everything they
// carry, and not at all edge-on. Measured on the squares of the Spots scene
// (tests/fixtures/render), first facing, then turned.
#include <gtest/gtest.h>

#include <string>

#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "render/DrawnScene.h"
#include "render/Frames.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The ink along a line through a world point: where it starts and ends, in pixels.
struct Extent {
    int length = 0;
    float middle = 0;  // screen pixels along the line
};

struct Turn {
    const char* name;
    const char* turned;    // the object whose rotation is set
    const char* measured;  // the square whose ink is measured
    const char* picture;   // drawn instead of the scene's square, or null
    Vec3 rotation;
    bool across;           // measure the width (else the height)
    float share;           // of the facing width or height that is left
    Vec2 middle;           // world point where the turned ink is centred
};
void PrintTo(const Turn& t, std::ostream* os) { *os << t.name; }

class TurnTest : public rendertest::DrawnScene, public ::testing::WithParamInterface<Turn> {
protected:
    void SetUp() override {
        load("Spots");
        frames(1);
    }

    // Non-white pixels along the row (or column) through the measured square's centre, two units each way.
    Extent ink(const char* path, bool across) {
        renderer.drawFrame(world());
        const Vec3 c = world().find(path)->position();
        const Vec2 at = engine::Camera::main()->worldToScreen(c);
        const int reach = 2 * 72;
        bool any = false;
        int first = 0, last = 0;
        for (int d = -reach; d <= reach; ++d) {
            const int x = across ? static_cast<int>(at.x) + d : static_cast<int>(at.x);
            const int y = across ? static_cast<int>(at.y) : static_cast<int>(at.y) + d;
            const rendertest::Rgb seen = rendertest::pixel(frame.surface(), x, y);
            if (seen.r < 0 || rendertest::near(seen, {255, 255, 255}, 8)) continue;  // off the frame, or sky
            if (!any) first = d;
            any = true;
            last = d;
        }
        if (!any) return {};
        const float centre = across ? at.x : at.y;
        return {last - first + 1, centre + static_cast<float>(first + last) / 2};
    }
};

TEST_P(TurnTest, LeavesTheCosineOfItsSize) {
    const Turn& t = GetParam();
    if (t.picture) world().find(t.measured)->getComponent<engine::SpriteRenderer>()->picture = {t.picture};
    const Extent facing = ink(t.measured, t.across);
    ASSERT_GT(facing.length, 30) << "the square is drawn facing";

    world().find(t.turned)->localRotation = t.rotation;
    const Extent turned = ink(t.measured, t.across);
    EXPECT_NEAR(turned.length, facing.length * t.share, 2);
    if (turned.length > 0) {
        const Vec2 middle = engine::Camera::main()->worldToScreen({t.middle.x, t.middle.y, 0});
        EXPECT_NEAR(turned.middle, t.across ? middle.x : middle.y, 1.5);
    }
    EXPECT_TRUE(renderer.problems().empty()) << renderer.problems().front();
}

// A customer sways through a few turns walking in, waits a long while upright,
// then sways through the same turns walking away: each turn is made once.
TEST_F(TurnTest, TurnsMadeBeforeALongRestAreNotMadeAgain) {
    engine::GameObject* swaying = world().find("TintMultiplies");
    swaying->getComponent<engine::SpriteRenderer>()->picture = {"emoji:1F7E7"};
    auto sway = [&] {
        for (float degrees : {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f}) {
            swaying->localRotation = {0, 0, degrees};
            renderer.drawFrame(world());
        }
    };
    sway();
    const long made = renderer.texturesMade();
    swaying->localRotation = {};
    for (int i = 0; i < 300; ++i) renderer.drawFrame(world());
    sway();
    EXPECT_EQ(renderer.texturesMade(), made);
}

// TintMultiplies: a 1 x 1 square at (6, 3). ScaledUp: a parent at (-6, 0), scale 2,
// carrying a 0.5 x 0.5 square 0.4 to its right (drawn 1 x 1 at -5.2).
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnTest,
    ::testing::Values(
        Turn{"FacingFillsItsWidth", "TintMultiplies", "TintMultiplies", nullptr, {0, 0, 0}, true, 1, {6, 3}},
        Turn{"SixtyDegreesLeavesHalf", "TintMultiplies", "TintMultiplies", nullptr, {0, 60, 0}, true, 0.5f, {6, 3}},
        Turn{"EdgeOnIsNotDrawn", "TintMultiplies", "TintMultiplies", nullptr, {0, 90, 0}, true, 0, {6, 3}},
        Turn{"PastEdgeOnTheBackShows", "TintMultiplies", "TintMultiplies", nullptr, {0, 120, 0}, true, 0.5f, {6, 3}},
        Turn{"TurningKeepsTheHeight", "TintMultiplies", "TintMultiplies", nullptr, {0, 60, 0}, false, 1, {6, 3}},
        Turn{"TippedAboutTheHorizontalAxisIsLower", "TintMultiplies", "TintMultiplies", nullptr, {60, 0, 0}, false,
             0.5f, {6, 3}},
        Turn{"AnEmojiNarrowsRatherThanShrinks", "TintMultiplies", "TintMultiplies", "emoji:1F7E7", {0, 60, 0}, true,
             0.5f, {6, 3}},
        Turn{"AnEmojiKeepsItsHeightTurned", "TintMultiplies", "TintMultiplies", "emoji:1F7E7", {0, 60, 0}, false, 1,
             {6, 3}},
        Turn{"APanelNarrows", "TintMultiplies", "TintMultiplies", "shape:panel", {0, 60, 0}, true, 0.5f, {6, 3}},
        Turn{"ATurnedParentNarrowsWhatItCarriesAndBringsItCloser", "ScaledUp", "ScaledUp/Square", nullptr,
             {0, 60, 0}, true, 0.5f, {-5.6f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
