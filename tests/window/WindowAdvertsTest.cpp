// The adverts shown in the window keep the advertising service's promises: a
// rewarded video pays once when it has run to the end and nothing when closed
// early, a missing one fails at once, and the banner shows only when one is
// ready. The clock is the window's frame time, the presses are the player's.
#include "platform/WindowAdverts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "platform/Journal.h"
#include "platform/LocalAdverts.h"
#include "platform/Renderer.h"
#include "platform/SdlWindow.h"
#include "platform/World.h"
#include "platform/Time.h"
#include "render/Frames.h"
#include "window/WindowShapes.h"

namespace {

using engine::Vec2;
using engine::WindowAdverts;

// Drives `WindowAdverts` as the window would: frames go in through `advance`, presses through
// `pointerDown` and `pointerUp`, and `pump` is called before rewards are counted. The fixture
// counts the two callbacks of a rewarded video and offers short helpers for time and presses.
// Suites built on it measure the drawn and the pressable close control in each shape of window,
// and compare the journal with that of `LocalAdverts`. Presses and `closeArea` are in logical
// points, while pixels are read from the frame in output pixels, so the drawing tests convert
// between them.
const Vec2 middle{640, 360};

// Adverts in a window of 1280x720 pixels unless a test says otherwise.
class WindowAdvertsTest : public ::testing::Test {
public:
    explicit WindowAdvertsTest(int width = 1280, int height = 720) : frame(width, height) {}
    // The window's frames, 1/60 s each.
    void watch(double seconds) {
        // The small margin keeps rounding in the summed `t` from adding a frame: `watch(1)` is 60
        // frames, even if 60 additions of 1/60 end a hair below 1.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) adverts.advance(1.0 / 60);
    }
    void press(Vec2 at) {
        adverts.pointerDown(at);
        adverts.pointerUp(at);
    }
    // Puts a new object in place of the old one, so call it before showing anything. Fields left
    // out of `readiness` keep their defaults.
    void ready(WindowAdverts::Readiness readiness) { adverts = WindowAdverts(renderer, readiness); }
    void showVideo() {
        adverts.showRewarded([this] { ++successes; }, [this] { ++failures; });
    }
    // Can be asked before the button shows; the tests use that to press too early.
    Vec2 closeButton() const { return adverts.closeArea().centre(); }

    // Declared first, so it is built before the adverts and destroyed after them.
    engine::World world;  // a run of their own: the clock and the journal they note in
    engine::OffscreenFrame frame;
    engine::Renderer renderer{frame.renderer()};
    WindowAdverts adverts{renderer};
    int successes = 0, failures = 0;
};

TEST_F(WindowAdvertsTest, AVideoWatchedToTheEndPaysOnce) {
    showVideo();
    ASSERT_TRUE(adverts.covering());
    // Stops 0.1 s short of the end; the 0.2 s watched below then carries it 0.1 s past.
    watch(WindowAdverts::videoLength - 0.1);
    adverts.pump();
    EXPECT_EQ(successes, 0) << "paid before the end of the video";
    watch(0.2);
    press(closeButton());
    EXPECT_FALSE(adverts.covering());
    adverts.pump();
    // A second pump, so that a reward handed out twice would count as 2.
    adverts.pump();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(WindowAdvertsTest, AVideoClosedEarlyPaysNothingAndDoesNotFail) {
    showVideo();
    watch(WindowAdverts::videoLength / 2);
    press(closeButton());
    EXPECT_FALSE(adverts.covering());
    // Runs on for a whole length after closing: a video clock still going would pass the end here
    // and pay.
    watch(WindowAdverts::videoLength);
    adverts.pump();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 0);
}

TEST_F(WindowAdvertsTest, NoVideoReadyFailsAtOnce) {
    ready({.rewarded = false});
    showVideo();
    EXPECT_EQ(failures, 1) << "the failure comes inside the call, before any frame";
    EXPECT_FALSE(adverts.covering());
    // Pumping must not report the same failure a second time.
    adverts.pump();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
}

TEST_F(WindowAdvertsTest, TheBannerShowsOnlyWhenOneIsReady) {
    ready({.banner = false});
    adverts.showBanner();
    EXPECT_FALSE(adverts.bannerVisible());
    // The default readiness has a banner. The adverts are new, so the banner has to be asked for
    // again.
    ready({});
    adverts.showBanner();
    EXPECT_TRUE(adverts.bannerVisible());
    adverts.hideBanner();
    EXPECT_FALSE(adverts.bannerVisible());
}

TEST_F(WindowAdvertsTest, AnInterstitialCanBeClosedWithinFiveSeconds) {
    adverts.showInterstitial();
    ASSERT_TRUE(adverts.covering());
    EXPECT_FALSE(adverts.closeVisible());
    press(closeButton());
    EXPECT_TRUE(adverts.covering()) << "closed before its close button showed";
    // Five seconds is the limit being tested, so `closeShowsAfter` may be shorter but not longer.
    watch(5);
    EXPECT_TRUE(adverts.closeVisible());
    press(middle);
    EXPECT_TRUE(adverts.covering()) << "a press beside the close button closed it";
    press(closeButton());
    EXPECT_FALSE(adverts.covering());
}

TEST_F(WindowAdvertsTest, NoInterstitialReadyShowsNothing) {
    ready({.interstitial = false});
    adverts.showInterstitial();
    EXPECT_FALSE(adverts.covering());
}

// Tries both halves of a press: first just the release falls on the button, then just the press.
// Neither may close the video.
TEST_F(WindowAdvertsTest, ClosingTakesAPressAndAReleaseOnTheButton) {
    showVideo();
    adverts.pointerDown(middle);
    adverts.pointerUp(closeButton());
    EXPECT_TRUE(adverts.covering());
    adverts.pointerDown(closeButton());
    adverts.pointerUp(middle);
    EXPECT_TRUE(adverts.covering());
}

TEST_F(WindowAdvertsTest, TheAdvertTakesThePressesItCovers) {
    // Row 719 is the last of the 720 logical rows of the game's picture; the strip lies beneath
    // it.
    const Vec2 onTheStrip = renderer.stripBelow().centre(), frameBottom{640, 719};
    // `pointerDown` answers whether the advert took the press; false leaves it to the game.
    EXPECT_FALSE(adverts.pointerDown(middle));
    EXPECT_FALSE(adverts.pointerDown(frameBottom)) << "the bottom of the game's frame is the game's";
    EXPECT_TRUE(adverts.pointerDown(onTheStrip)) << "a press on the empty strip reached the game";
    adverts.showBanner();
    EXPECT_TRUE(adverts.pointerDown(onTheStrip)) << "a press on the banner reached the game";
    EXPECT_FALSE(adverts.pointerDown(middle));
    adverts.showInterstitial();
    EXPECT_TRUE(adverts.pointerDown(middle));
    // Near the corner as well: a full-screen advert takes presses everywhere, not just around its
    // middle.
    EXPECT_TRUE(adverts.pointerDown({5, 5}));
}

TEST_F(WindowAdvertsTest, TheWaitForTheCloseControlIsARingThatFills) {
    adverts.showInterstitial();
    // The yellow of the ring, where the close control will come.
    auto filled = [this] {
        adverts.draw();
        // SDL may queue drawing commands, so they are flushed before the surface's pixels are
        // read.
        SDL_RenderFlush(frame.renderer());
        const engine::Rect at = adverts.closeArea();
        // The area is logical but the surface is in output pixels, so both corners are converted.
        const Vec2 from = windowtest::toOutput(renderer, {at.x, at.y}), to = windowtest::toOutput(renderer, {at.x + at.w, at.y + at.h});
        int yellow = 0;
        for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
            for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
                rendertest::Rgb c = rendertest::pixel(frame.surface(), x, y);
                // Adds 1 for a pixel with strong red and green and little blue.
                yellow += c.r > 150 && c.g > 100 && c.b < 100;
            }
        return yellow;
    };
    watch(WindowAdverts::closeShowsAfter / 3);
    const int third = filled();
    watch(WindowAdverts::closeShowsAfter / 3);
    const int twoThirds = filled();
    EXPECT_GT(third, 0);
    // The second wait adds to the first, so an evenly filling ring doubles. Asking for more than
    // half as much again leaves room for blurred edges: 100 yellow pixels must become over 150.
    EXPECT_GT(twoThirds, third * 3 / 2) << "the ring did not fill as the wait went on";
}

// A full-screen advert that may be closed, in each shape of window: its close
// control is drawn, and takes presses, at least a tenth of the window high.
class CloseControlTest : public WindowAdvertsTest, public ::testing::WithParamInterface<windowtest::WindowShape> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so the frame can take its size
    // from it here.
    CloseControlTest() : WindowAdvertsTest(GetParam().width, GetParam().height) {}
    void SetUp() override {
        WindowAdvertsTest::SetUp();
        showClosable();
    }
    // Also called in the middle of a test, to put up a new advert after one was closed.
    void showClosable() {
        adverts.showInterstitial();
        watch(WindowAdverts::closeShowsAfter);
        ASSERT_TRUE(adverts.closeVisible());
    }
    // In output pixels: 72 for a window 720 high, 128 for the upright one of 1280.
    float tenth() const { return static_cast<float>(GetParam().height) / 10; }
    Vec2 centre() const { return windowtest::toOutput(renderer, adverts.closeArea().centre()); }
};

TEST_P(CloseControlTest, IsDrawnATenthOfTheWindowHighOrMore) {
    adverts.draw();
    SDL_RenderFlush(frame.renderer());
    // Taken near the top edge, halfway across, as the plain colour around the control.
    const rendertest::Rgb backdrop = rendertest::pixel(frame.surface(), GetParam().width / 2, 2);
    const int x = static_cast<int>(centre().x);
    // Both ends start at the control's centre and move apart until the next pixel looks like the
    // backdrop or the window ends. Both end pixels belong to the control, hence the + 1 below:
    // rows 100 to 171 are 72 high.
    int top = static_cast<int>(centre().y), bottom = top;
    while (top > 0 && !rendertest::near(rendertest::pixel(frame.surface(), x, top - 1), backdrop)) --top;
    while (bottom < GetParam().height - 1 && !rendertest::near(rendertest::pixel(frame.surface(), x, bottom + 1), backdrop)) ++bottom;
    EXPECT_GE(static_cast<float>(bottom - top + 1), tenth());
}

TEST_P(CloseControlTest, IsPressedATenthOfTheWindowHighOrMore) {
    engine::PointerEvents pointer(renderer);
    const Vec2 size{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    // One pixel inside half the required height, so that rounding to whole pixels does not step
    // over the edge: 72 / 2 - 1 = 35.
    const float reach = tenth() / 2 - 1;
    for (Vec2 offset : {Vec2{0, -reach}, Vec2{0, reach}, Vec2{-reach, 0}, Vec2{reach, 0}}) {
        SCOPED_TRACE(::testing::Message() << "offset " << offset.x << ", " << offset.y);
        SDL_Event click{};
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = static_cast<Sint32>(std::lround(centre().x + offset.x));
        click.button.y = static_cast<Sint32>(std::lround(centre().y + offset.y));
        click.type = SDL_MOUSEBUTTONDOWN;
        // Window and output are the same size here, so no pixel density comes in. The click takes
        // the player's whole route, from window pixels to the logical point given to the adverts.
        const auto down = pointer.translate(click, size, size);
        click.type = SDL_MOUSEBUTTONUP;
        const auto up = pointer.translate(click, size, size);
        ASSERT_TRUE(down && up);
        adverts.pointerDown(down->at);
        adverts.pointerUp(up->at);
        EXPECT_FALSE(adverts.covering());
        // The press closed the advert, so the next offset needs a new one.
        showClosable();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CloseControlTest, windowtest::windowShapes(),
                         [](const auto& info) { return std::string(info.param.name); });

// The same calls, ending the same way, leave the same journal as the headless stand-in.
struct Ending {
    const char* name;
    engine::LocalAdverts::Readiness local;
    WindowAdverts::Readiness window;
    std::function<void(WindowAdvertsTest&)> player;  // what the player does while the video shows
};
// Names the case in GoogleTest's messages; a `std::function` has no readable form.
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class SameJournalTest : public WindowAdvertsTest, public ::testing::WithParamInterface<Ending> {
protected:
    // A template, so that both kinds of adverts get the very same calls in the same order.
    template <class Adverts>
    void askForEverything(Adverts& a) {
        a.initialize(true);
        a.showBanner();
        a.showRewarded([] {}, [] {});
    }
};

TEST_P(SameJournalTest, AsTheHeadlessStandIn) {
    engine::LocalAdverts local(GetParam().local);
    askForEverything(local);
    local.hideBanner();
    const auto expected = engine::Journal::channel("ads");
    engine::Journal::clear();

    ready(GetParam().window);
    askForEverything(adverts);
    // The player has to finish with the video before `hideBanner`, since the journals are compared
    // in order.
    GetParam().player(*this);
    adverts.hideBanner();
    EXPECT_EQ(engine::Journal::channel("ads"), expected);
}

// Each case pairs a set outcome with the acts that lead to it: watching the full length for
// `Success`, closing after 1 s for `Closed`. With nothing ready there is no video to act on, so
// that player does nothing.
INSTANTIATE_TEST_SUITE_P(
    Endings, SameJournalTest,
    ::testing::Values(
        Ending{"Watched", {.rewarded = engine::LocalAdverts::Readiness::Rewarded::Success}, {},
               [](WindowAdvertsTest& t) { t.watch(WindowAdverts::videoLength); t.press(t.closeButton()); }},
        Ending{"ClosedEarly", {.rewarded = engine::LocalAdverts::Readiness::Rewarded::Closed}, {},
               [](WindowAdvertsTest& t) { t.watch(1); t.press(t.closeButton()); }},
        Ending{"NotReady", {.banner = false, .rewarded = engine::LocalAdverts::Readiness::Rewarded::Fail},
               {.banner = false, .rewarded = false}, [](WindowAdvertsTest&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
