// The renderer on small scenes of plain squares (tests/fixtures/render), read
// back pixel by pixel from the headless frame: what is drawn over what, fills,
// presses, clips, bursts, texts, letterboxing and pictures nobody made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "doubles/FakeAnalytics.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/HeadlessDevice.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/Label.h"
#include "platform/LocalAdverts.h"
#include "platform/MemorySavedValues.h"
#include "platform/ParticleEffect.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "render/DrawnScene.h"
#include "render/Frames.h"

namespace {

using rendertest::DrawnScene;
using engine::FillMethod;
using engine::Vec2;
using engine::Vec3;
using rendertest::Rgb;

const Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kMagenta{255, 0, 255};

// ---- what is drawn over what ----

struct Spot {
    const char* name;
    // World units, turned into a pixel by at(), for interface spots as well as world ones.
    float x, y;
    Rgb expected;
};
// Lets a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const Spot& s, std::ostream* os) { *os << s.name; }

class SpotTest : public DrawnScene, public ::testing::WithParamInterface<Spot> {};

TEST_P(SpotTest, ShowsTheColourDrawnLast) {
    load("Spots");
    frames(1);
    draw();
    const Spot& s = GetParam();
    EXPECT_TRUE(rendertest::near(at(s.x, s.y), s.expected)) << ::testing::PrintToString(at(s.x, s.y));
    // The streamed message is evaluated just when the check fails, which means the list is not
    // empty, so front() is valid here.
    EXPECT_TRUE(renderer.problems().empty()) << renderer.problems().front();
}

INSTANTIATE_TEST_SUITE_P(Spots, SpotTest,
                         ::testing::Values(Spot{"LayerBeatsOrder", -6, 3, kBlue},
                                           Spot{"OrderWithinLayer", -3, 3, kRed},
                                           Spot{"HierarchyBreaksTies", 0, 3, kGreen},
                                           Spot{"UnknownLayerOnTop", 3, 3, kRed},
                                           Spot{"TintMultiplies", 6, 3, Rgb{255, 128, 0}},
                                           Spot{"ParentScaleSizesAndPlaces", -4.8f, 0, kBlue},
                                           Spot{"InactiveIsNotDrawn", 0, 0, kWhite},
                                           Spot{"InterfaceOverWorld", -3, -3, kGreen},
                                           Spot{"CanvasOrder", 0, -3, kBlue},
                                           Spot{"ImageWithoutPictureIsAPanel", 3, -3, Rgb{0, 246, 0}},
                                           Spot{"ChildOverParent", 6, -3, kBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- fills ----

struct Fill {
    const char* name;
    FillMethod method;
    float amount;
    // With size 2 the image spans -1 to 1, so x = -0.75 lies in the left quarter that a horizontal
    // 0.25 fills (-1 to -0.5), and x = -0.25 lies outside it.
    Vec2 point;  // in halves of the image's size, from its centre
    bool filled;
    float size = 2;  // of the square image, in world units
    const char* picture = nullptr;  // none: a plain panel
};
void PrintTo(const Fill& f, std::ostream* os) { *os << f.name; }

class FillTest : public DrawnScene, public ::testing::WithParamInterface<Fill> {};

TEST_P(FillTest, KeepsThePartItsAmountSays) {
    load("Motion");
    const Fill& f = GetParam();
    // The fixture's one image is reshaped for each case after loading and before the draw, so no
    // case needs a scene of its own.
    auto& image = component<engine::Image>("Canvas/Fill");
    image.fillMethod = f.method;
    image.setFillAmount(f.amount);
    image.size = {f.size, f.size};
    if (f.picture) image.picture = {f.picture};
    draw();
    Rgb seen = at(f.point.x * f.size / 2, -2.5f + f.point.y * f.size / 2);  // the image is at (0, -2.5)
    EXPECT_TRUE(rendertest::near(seen, f.filled ? kRed : kWhite)) << ::testing::PrintToString(seen);
}

// Radial fills turn clockwise from twelve: 0.25 covers the upper right quarter and 0.75 leaves the
// upper left one empty. The cook clock's 0.8 is 288 degrees; its point lies at about 243 degrees,
// past the corner at 225 and inside the fill.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(Fill{"HorizontalFromTheLeft", FillMethod::Horizontal, 0.25f, {-0.75f, 0}, true},
                      Fill{"HorizontalNotPastItsAmount", FillMethod::Horizontal, 0.25f, {-0.25f, 0}, false},
                      Fill{"VerticalFromTheBottom", FillMethod::Vertical, 0.25f, {0, -0.75f}, true},
                      Fill{"VerticalNotPastItsAmount", FillMethod::Vertical, 0.25f, {0, -0.25f}, false},
                      Fill{"RadialStartsAtTwelveOClock", FillMethod::Radial, 0.25f, {0.5f, 0.5f}, true},
                      Fill{"RadialGoesClockwise", FillMethod::Radial, 0.25f, {-0.5f, 0.5f}, false},
                      Fill{"RadialQuarterStopsAtThree", FillMethod::Radial, 0.25f, {0.5f, -0.5f}, false},
                      Fill{"RadialThreeQuartersReachesNine", FillMethod::Radial, 0.75f, {-0.5f, -0.5f}, true},
                      Fill{"RadialThreeQuartersLeavesTheLast", FillMethod::Radial, 0.75f, {-0.5f, 0.5f}, false},
                      Fill{"EmptyDrawsNothing", FillMethod::Horizontal, 0, {-0.9f, 0}, false},
                      Fill{"FullDrawsAll", FillMethod::Radial, 1, {-0.9f, 0.9f}, true},
                      // A cook clock's size, whose corners land a rounding error off the picture.
                      Fill{"RadialOfACookClockPastItsThirdCorner", FillMethod::Radial, 0.8f, {-0.6f, -0.3f}, true, 0.64f,
                           "shape:circle"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- motion ----

TEST_F(DrawnScene, AButtonHeldDownSinksAndDarkensUntilLetGo) {
    load("Motion");
    frames(1);
    draw();
    // The resting colour is read from the frame, so the checks below compare with it and don't
    // depend on the tint in the fixture.
    const Rgb rest = at(4, -2.5f);
    // The button reaches from 3 to 5, so 4.95 is under four pixels inside its right edge (72
    // pixels to a unit). A slight shrink uncovers the white there.
    EXPECT_TRUE(rendertest::near(at(4.95f, -2.5f), rest)) << "the button's edge";

    // Pointer positions are fed in logical screen pixels, hence the conversion by screen(). The
    // frame run afterwards lets the game take in the press before the draw.
    engine::Input::feedPointerDown(screen({4, -2.5f, 0}));
    frames(1);
    draw();
    const Rgb held = at(4, -2.5f);
    EXPECT_NEAR(held.b, rest.b * 0.8, 3) << "darker while held";
    EXPECT_TRUE(rendertest::near(at(4.95f, -2.5f), kWhite)) << "smaller while held";

    engine::Input::feedPointerUp(screen({4, -2.5f, 0}));
    frames(1);
    draw();
    // Exact equality: one frame after letting go, no trace of the darkening may be left.
    EXPECT_EQ(at(4, -2.5f), rest);
}

TEST_F(DrawnScene, AButtonSwitchedOffShakesWhenPressedAndComesToRest) {
    load("Motion");
    frames(1);
    component<engine::Button>("Canvas/Press").interactable = false;
    // Just outside the right edge, so it stays white unless the button moves sideways or grows.
    const float pastTheEdge = 4 + 1 + 0.05f;
    draw();
    EXPECT_EQ(at(pastTheEdge, -2.5f), kWhite);
    engine::Input::feedPointerDown(screen({4, -2.5f, 0}));
    frames(1);
    engine::Input::feedPointerUp(screen({4, -2.5f, 0}));
    // Two frames land in the middle of the shake with the button swung to the right. Another count
    // could catch it on the left or passing its rest place, and the point would be white.
    frames(2);
    draw();
    EXPECT_FALSE(rendertest::near(at(pastTheEdge, -2.5f), kWhite)) << "shaken to the side";
    frames(25);
    draw();
    EXPECT_EQ(at(pastTheEdge, -2.5f), kWhite) << "at rest again";
}

TEST_F(DrawnScene, AnUprightOutputShowsThePhoneTurningInsteadOfAThinStrip) {
    load("Spots");
    // The fixture's own frame is landscape, so a second renderer draws the same world onto an
    // upright output.
    engine::OffscreenFrame upright(720, 1280);
    engine::Renderer onUpright(upright.renderer());
    onUpright.drawFrame(world());
    const Rgb cream{255, 244, 214};
    // No black bars, and not the game's white frame squeezed into the middle.
    EXPECT_EQ(rendertest::pixel(upright.surface(), 360, 100), cream);
    // Letterboxed, the game would be 720x405 between about y = 437 and 843. The point above would
    // then be a black bar and this one part of the game's picture, so together they rule out both.
    EXPECT_EQ(rendertest::pixel(upright.surface(), 100, 640), cream);
    EXPECT_FALSE(rendertest::near(rendertest::pixel(upright.surface(), 360, 640), cream)) << "the turning arrows";
    EXPECT_FALSE(rendertest::near(rendertest::pixel(upright.surface(), 360, 400), cream)) << "the upright phone";
}

TEST_F(DrawnScene, TheTitleClipHopsItsObjectUpAndDown) {
    load("Motion");
    auto& hop = component<engine::Animator>("Hop");
    const float justAbove = 2 + 0.5f + 0.08f;  // over the square's top edge at rest
    // The tests of clips set the time by hand and run no frames between draws, so the pose drawn
    // depends on this value alone.
    hop.time = 0;
    draw();
    EXPECT_EQ(at(-5, justAbove), kWhite);
    hop.time = 0.6f;  // the top of the hop
    draw();
    EXPECT_EQ(at(-5, justAbove), kBlue);
    // One full hop lasts 1.2 seconds, twice the time to its top, so the square is back where it
    // began.
    hop.time = 1.2f;  // down again, and it goes on
    draw();
    EXPECT_EQ(at(-5, justAbove), kWhite);
}

TEST_F(DrawnScene, TheUnlockClipSwellsThenRests) {
    load("Motion");
    auto& swell = component<engine::Animator>("Swell");
    // 0.6 from the square's centre: blue here means it has swollen to more than 1.2 units wide,
    // and white means it has not.
    const float besideTheEdge = -2 + 0.6f;
    swell.time = 0.15f;
    draw();
    EXPECT_EQ(at(besideTheEdge, 2), kBlue);
    swell.time = 3;  // long over; the clip does not loop
    draw();
    EXPECT_EQ(at(besideTheEdge, 2), kWhite);
    // The centre must still be blue, or a square that had vanished at the end of its clip would
    // pass the check above.
    EXPECT_EQ(at(-2, 2), kBlue);
}

TEST_F(DrawnScene, AClipNobodyMadeIsReportedOnceAndItsObjectStaysAtRest) {
    load("Motion");
    frames(30);
    draw();
    // Drawn twice on purpose: a problem noted at every draw would be counted twice below.
    draw();
    EXPECT_EQ(at(1, 2), kBlue);
    // Close to the square's corner, where a turn or a shift uncovers the background first; the
    // centre alone would stay blue through a turn.
    EXPECT_EQ(at(1.45f, 2.45f), kBlue) << "not turned or moved";
    // Counts by the quoted clip name, since this scene also reports other problems, such as its
    // unknown picture.
    ASSERT_EQ(std::count_if(renderer.problems().begin(), renderer.problems().end(),
                            [](const std::string& p) { return p.find("\"dance\"") != std::string::npos; }),
              1);
}

TEST_F(DrawnScene, APictureNobodyMadeIsAMagentaSquareReportedOnce) {
    load("Motion");
    draw();
    draw();
    EXPECT_EQ(at(4.4f, 2), kMagenta);
    EXPECT_EQ(std::count_if(renderer.problems().begin(), renderer.problems().end(),
                            [](const std::string& p) { return p.find("\"shape:teapot\"") != std::string::npos; }),
              1);
}

// Mean distance of the ink from the burst's centre, in pixels.
float spread(const std::vector<Vec2>& ink) {
    // inkAround gives offsets from the centre, so a point's length is its distance: (3, 4) and (0,
    // 10) give (5 + 10) / 2 = 7.5. No ink gives 0.
    float sum = 0;
    for (const Vec2& p : ink) sum += std::sqrt(p.x * p.x + p.y * p.y);
    return ink.empty() ? 0 : sum / static_cast<float>(ink.size());
}

TEST_F(DrawnScene, ABurstFliesOutwardFadesAndIsGoneAfterItsDuration) {
    load("Motion");
    draw();
    EXPECT_TRUE(inkAround(-5.5f, -1.5f, 2.4f).empty()) << "nothing before it is played";
    component<engine::ParticleEffect>("Stars").play();
    frames(3);
    draw();
    const float early = spread(inkAround(-5.5f, -1.5f, 2.4f));
    // Twenty frames after play() in all, while the pieces are still in flight; the burst must have
    // ended by the 45th, reached further down.
    frames(17);
    draw();
    std::vector<Vec2> later = inkAround(-5.5f, -1.5f, 2.4f);
    // Without ink spread() returns 0, and the check below would fail without saying that the burst
    // had already gone.
    ASSERT_FALSE(later.empty());
    EXPECT_GT(spread(later), early + 30);

    // The same moment draws the same picture, whoever draws it.
    engine::OffscreenFrame other;
    // A renderer with no past must place the pieces alike, so their flight has to come from the
    // world's state and not from anything a renderer remembers or picks at random.
    engine::Renderer second(other.renderer());
    second.drawFrame(world());
    EXPECT_TRUE(rendertest::compare(frame.surface(), other.surface()).meanChannel == 0);

    frames(25);
    draw();
    EXPECT_TRUE(inkAround(-5.5f, -1.5f, 2.4f).empty());
}

TEST_F(DrawnScene, BurstPiecesFadeAsTheyFly) {
    load("Motion");
    component<engine::ParticleEffect>("Stars").play();
    // The strongest ink of the burst, 0 for white to 765 for black.
    auto strongest = [&] {
        // Draws first, so each call measures the world as it stands after the latest frames().
        draw();
        const Vec2 centre = screen({-5.5f, -1.5f, 0});
        int most = 0;
        for (const Vec2& p : inkAround(-5.5f, -1.5f, 2.4f)) {
            // The ink comes as offsets from the centre; adding the centre gives back the pixel it
            // was found at.
            const auto c = rendertest::pixel(frame.surface(), static_cast<int>(centre.x + p.x), static_cast<int>(centre.y + p.y));
            // 765 is three channels of 255. White scores 0 and pure red 510, and a piece fading
            // over white sinks towards 0.
            most = std::max(most, 765 - c.r - c.g - c.b);
        }
        return most;
    };
    frames(2);
    const int early = strongest();
    frames(30);
    const int late = strongest();
    // A burst that was already over would score 0 and pass the fading check below, so it must be
    // ruled out first.
    EXPECT_GT(late, 0) << "still in flight";
    EXPECT_LT(late, early * 3 / 4) << "the white shows through the pieces";
}

TEST_F(DrawnScene, LabelsAlignFromTheirPlace) {
    load("Motion");
    draw();
    auto inkBetween = [&](float fromX, float toX) {
        int n = 0;
        // Steps of 1/72 unit visit about one pixel each. The tolerance of 8 is tighter than the
        // default, to count the faint edges of letters too.
        for (float x = fromX; x < toX; x += 1.0f / 72)
            for (float y = -4.6f; y < -4.0f; y += 1.0f / 72)
                if (!rendertest::near(at(x, y), kWhite, 8)) ++n;
        return n;
    };
    EXPECT_GT(inkBetween(-6, -4), 0) << "a left-aligned text starts at its place";
    // The range stops 0.02 units, about a pixel and a half, short of the label's place, leaving
    // room for a soft edge on the first letter.
    EXPECT_EQ(inkBetween(-7.5f, -6.02f), 0);
    EXPECT_GT(inkBetween(4, 6), 0) << "a right-aligned text ends at its place";
    EXPECT_EQ(inkBetween(6.02f, 7.5f), 0);
}

// The longest coin balance in a coin label's place: drawn smaller to fit its
// width, and as large as before once it is short enough.
TEST_F(DrawnScene, ALabelTooWideForItsPlaceIsDrawnSmallerToFit) {
    load("Motion");
    auto inkWidth = [&] {  // world units
        draw();
        // Start values beyond the scanned range, so the first ink replaces both. With no ink the
        // width is -198, which fails the lower bound below.
        float left = 99, right = -99;
        for (float x = -4; x < 4; x += 1.0f / 72)
            for (float y = -1.05f; y < -0.35f; y += 1.0f / 72)
                if (!rendertest::near(at(x, y), kWhite, 8)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left;
    };
    const float fitted = inkWidth();
    EXPECT_LE(fitted, 2.0f);
    EXPECT_GT(fitted, 1.6f) << "no smaller than it needs";
    auto& label = component<engine::Label>("Canvas/Fitted");
    // A maxWidth of 0 turns the fitting off, and the text is drawn at its full size.
    label.maxWidth = 0;
    EXPECT_GT(inkWidth(), 2.5f) << "unfitted, the ten digits are wider than the place";
    label.text = "40";
    const float two = inkWidth();
    label.maxWidth = 2;
    // Both scans visit the same points, so widths of equal drawings match exactly and need no
    // tolerance.
    EXPECT_EQ(inkWidth(), two) << "a text that fits keeps its size";
}

// A clock drawn digit by digit looks as its whole text would, and its next
// readings make no texture.
TEST_F(DrawnScene, AClockReadingIsDrawnAsItsWholeTextAndANewReadingMakesNoTexture) {
    load("Motion");
    auto& label = component<engine::Label>("Canvas/Fitted");  // at (0, -0.7), 0.6 high
    label.maxWidth = 0;
    label.text = "01:24";
    // draw() returns the frame's own surface, which the next draw paints over, so the reading has
    // to be copied.
    const rendertest::Surface reading = rendertest::copyOf(draw());
    // Empties the label and draws the scene without it, so the whole text below lands on the same
    // background and is not laid over the digits.
    label.text.clear();
    draw();
    // The label's place in pixels: x = 640 is the middle, and y grows downwards, so -0.7 units
    // becomes 360 + 50.4 = 410.4, with a height of 43.2.
    renderer.drawText("01:24", 640, 360 + 0.7f * 72, 0.6f * 72, label.color);
    const rendertest::Difference whole = rendertest::compare(frame.surface(), reading.get());
    EXPECT_EQ(whole.meanChannel, 0) << ::testing::PrintToString(whole);

    label.text = "01:23";
    draw();
    const long made = renderer.texturesMade();
    // The readings so far showed the digits 0 to 4. These bring in 5 to 9, so the count holds only
    // if all ten digits were made before.
    for (const char* next : {"07:58", "06:23", "10:00", "59:59"}) {
        label.text = next;
        draw();
        EXPECT_EQ(renderer.texturesMade(), made) << next;
    }
}

// Something that swells (a panel as coins land) goes through the same sizes at
// every swell, however long apart: the second swell makes no texture.
TEST_F(DrawnScene, ASecondSwellMakesNoTexture) {
    load("Motion");
    engine::GameObject* panel = world().find("Canvas/Fill");
    ASSERT_NE(panel, nullptr);
    component<engine::Image>("Canvas/Fill").picture = {"shape:panel"};  // painted at each size
    auto swell = [&] {
        // Up to 1.2 and back to rest, with 1.1 met on both ways. The same list each time makes the
        // second swell ask for exactly the first one's sizes.
        for (float scale : {1.05f, 1.1f, 1.15f, 1.2f, 1.1f, 1.0f}) {
            panel->localScale = {scale, scale, 1};
            draw();
        }
    };
    draw();
    swell();
    const long made = renderer.texturesMade();
    // A long rest at one size, during which the textures of the other sizes go unused but must be
    // kept.
    for (int frame = 0; frame < 200; ++frame) draw();  // seconds at rest between payments
    swell();
    EXPECT_EQ(renderer.texturesMade(), made);
}

TEST_F(DrawnScene, AnotherOutputShapeIsLetterboxedAndPointsMapBack) {
    load("Spots");
    engine::OffscreenFrame square(1000, 1000);
    engine::Renderer onSquare(square.renderer());
    onSquare.drawFrame(world());
    // 1280x720 shrinks to 1000x562.5, with bars above and below.
    EXPECT_EQ(rendertest::pixel(square.surface(), 500, 100), Rgb{});
    EXPECT_EQ(rendertest::pixel(square.surface(), 500, 900), Rgb{});
    EXPECT_EQ(rendertest::pixel(square.surface(), 500, 500), kWhite);
    Vec2 tint = screen({6, 3, 0});  // where TintMultiplies is, logically
    // The scale is 0.78125 and each bar is (1000 - 562.5) / 2 = 218.75 high. The tinted square, at
    // (1072, 144) logically, is therefore looked for at (837.5, 331.25).
    const float k = 1000.0f / 1280;
    EXPECT_TRUE(rendertest::near(rendertest::pixel(square.surface(), static_cast<int>(tint.x * k),
                                                   static_cast<int>(218.75f + tint.y * k)),
                                 Rgb{255, 128, 0}));
    // The way back, as a pointer on this output needs it: the bar is taken off before the scale is
    // undone.
    Vec2 back = onSquare.toLogical({tint.x * k, 218.75f + tint.y * k});
    EXPECT_NEAR(back.x, tint.x, 0.01);
    EXPECT_NEAR(back.y, tint.y, 0.01);
}

// ---- the game's own pictures ----

// Every "emoji:..." and "shape:..." named anywhere in the game's scene data.
std::set<std::string> picturesTheGameNames() {
    std::set<std::string> names;
    // The quotes are part of the match, so a name counts only as a whole JSON string, and group 1
    // holds it without them. The pattern itself contains a bracket followed by a quote, which
    // would end a raw string without the re delimiter.
    const std::regex picture(R"re("((emoji|shape):[0-9A-Za-z-]+)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TK_ASSETS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // Kept in a variable because the regex iterators point into it for the whole loop.
        const std::string s = text.str();
        for (auto it = std::sregex_iterator(s.begin(), s.end(), picture); it != std::sregex_iterator(); ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

TEST_F(DrawnScene, EveryPictureTheGameNamesDrawsAndEmojiComeInColour) {
    std::set<std::string> names = picturesTheGameNames();
    // Guards the loop below, which would check next to nothing if the scan found no files or the
    // pattern stopped matching.
    ASSERT_GT(names.size(), 40u) << "the scan found the game's pictures";
    for (const char* shape : {"shape:panel", "shape:circle", "shape:rect", "shape:bar", "shape:bubble", "shape:counter"})
        names.insert(shape);
    const Rgb grey{77, 77, 77};
    int emoji = 0, emojiInColour = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Covers the last picture before the next one is drawn on the same spot. 0.3 of 255 is
        // 76.5, hence the grey of 77.
        renderer.fillPanel(0, 0, 1280, 720, {0.3f, 0.3f, 0.3f, 1}, 0);  // a grey page
        renderer.drawPicture({name}, 100, 100, 120, 120);
        int coloured = 0, inked = 0;
        for (int y = 100; y < 220; ++y)
            for (int x = 100; x < 220; ++x) {
                Rgb p = rendertest::pixel(frame.surface(), x, y);
                if (!rendertest::near(p, grey, 4)) ++inked;
                // The gap between the strongest and weakest channel is 0 for any grey, so a wide
                // gap means real colour and not a shade of the page.
                if (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60) ++coloured;
            }
        EXPECT_GT(inked, 1000);
        if (name.starts_with("emoji:")) {
            ++emoji;
            if (coloured > 200) ++emojiInColour;
        }
    }
    // A few are grey by nature (a plate and cutlery, a cloud); colour art is the rule.
    EXPECT_GE(emojiInColour, emoji * 9 / 10) << "of " << emoji << " emoji";
    EXPECT_TRUE(renderer.problems().empty()) << renderer.problems().front();
}

}  // namespace
