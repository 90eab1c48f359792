// The window's pointer and back key as the game hears them: mouse and touch
// points land on the same logical pixels whatever shape or pixel density the
// window has, one finger at a time, and touches are not heard twice.
#include "platform/SdlWindow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/Renderer.h"

namespace {

using engine::Vec2;
using engine::WindowEvent;
using Kind = WindowEvent::Kind;

// Feeds hand-built SDL events to `PointerEvents::translate`, with a window size and an output
// size, and checks what comes back, which may be nothing. One suite presses and touches known
// window points in several shapes of window and compares the logical points; the other plays whole
// runs of events and compares the kinds heard. A run goes through one `PointerEvents`, because
// what a finger event means depends on those before it. Each test builds its own translator on an
// offscreen frame, so no finger stays down from one test to the next.
SDL_Event mouseButton(Uint32 type, float x, float y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL's mouse events hold whole pixels, so the cast drops fractions: 218.75 becomes 218.
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    e.button.button = button;
    // `SDL_TOUCH_MOUSEID` here marks a mouse event that SDL made up from a touch; the default 0
    // stands for a real mouse.
    e.button.which = which;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    // The mirror of the mouse's `which`: `SDL_MOUSE_TOUCHID` marks a touch that SDL made up from
    // the mouse.
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as shares of the window, 0 to 1, not as pixels.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    // Not zero for the further key-downs SDL sends while a key is held.
    e.key.repeat = repeat;
    return e;
}

// A window of `window` size in window coordinates, drawing `output` pixels.
struct Shape {
    const char* name;
    // The two differ on a high density display: events count in `window` units while the renderer
    // draws `output` pixels.
    Vec2 window, output;
    // Window points at the corners and centre of the letterboxed picture.
    Vec2 topLeft, centre, bottomRight;
};
// GoogleTest finds this by overload and prints the name of a failing case instead of its raw
// bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class LetterboxTest : public ::testing::TestWithParam<Shape> {
protected:
    // Sized by the output, not the window. The three members are built in this order, each from
    // the one before it.
    engine::OffscreenFrame frame{static_cast<int>(GetParam().output.x), static_cast<int>(GetParam().output.y)};
    engine::Renderer renderer{frame.renderer()};
    engine::PointerEvents pointer{renderer};

    Vec2 pressAt(Vec2 p) {
        auto e = pointer.translate(mouseButton(SDL_MOUSEBUTTONDOWN, p.x, p.y), GetParam().window, GetParam().output);
        EXPECT_TRUE(e && e->kind == Kind::PointerDown);
        // The check above has already failed the test if nothing was heard; this value just avoids
        // reading an empty result.
        return e ? e->at : Vec2{-1, -1};
    }
    Vec2 touchAt(Vec2 p) {
        // Window points become shares of the window: 500 of 1000 is 0.5.
        Vec2 n{p.x / GetParam().window.x, p.y / GetParam().window.y};
        auto down = pointer.translate(finger(SDL_FINGERDOWN, 7, n.x, n.y), GetParam().window, GetParam().output);
        // Lifts the finger, so that the next call starts with none down and its touch is again the
        // first.
        pointer.translate(finger(SDL_FINGERUP, 7, n.x, n.y), GetParam().window, GetParam().output);
        EXPECT_TRUE(down && down->kind == Kind::PointerDown);
        return down ? down->at : Vec2{-1, -1};
    }
};

// One logical pixel of slack covers the mouse's dropped fractions. In the 1000x1000 window a
// window pixel is 1.28 logical ones, so 218 instead of 218.75 is 0.96 off.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1.0f);
    EXPECT_NEAR(actual.y, expected.y, 1.0f);
}

TEST_P(LetterboxTest, MousePointsLandOnTheSameLogicalPixels) {
    expectNear(pressAt(GetParam().topLeft), {0, 0});
    expectNear(pressAt(GetParam().centre), {640, 360});
    expectNear(pressAt(GetParam().bottomRight), {1280, 720});
}

TEST_P(LetterboxTest, TouchesLandWhereTheMouseDoes) {
    expectNear(touchAt(GetParam().topLeft), {0, 0});
    expectNear(touchAt(GetParam().centre), {640, 360});
    expectNear(touchAt(GetParam().bottomRight), {1280, 720});
}

// The corners follow from fitting 1280x720 into the window. At 1000x1000 the picture is 1000 x
// 562.5, leaving bars of (1000 - 562.5) / 2 = 218.75. At 2560x1080 the scale is 1.5 and the
// picture 1920 wide, leaving 320 at each side.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    ::testing::Values(Shape{"Exact", {1280, 720}, {1280, 720}, {0, 0}, {640, 360}, {1280, 720}},
                      Shape{"FullHd", {1920, 1080}, {1920, 1080}, {0, 0}, {960, 540}, {1920, 1080}},
                      Shape{"SquareBarsAboveAndBelow", {1000, 1000}, {1000, 1000}, {0, 218.75f}, {500, 500}, {1000, 781.25f}},
                      Shape{"UltrawideBarsAtTheSides", {2560, 1080}, {2560, 1080}, {320, 0}, {1280, 540}, {2240, 1080}},
                      Shape{"HighDpiTwiceThePixels", {1280, 720}, {2560, 1440}, {0, 0}, {640, 360}, {1280, 720}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the game hears of a run of SDL events, in a 1280x720 window.
struct Heard {
    const char* name;
    std::vector<SDL_Event> events;
    // Holds no entry for an event that is not heard, so it may be shorter than `events` or empty.
    std::vector<Kind> kinds;
};
void PrintTo(const Heard& h, std::ostream* os) { *os << h.name; }

class HeardTest : public ::testing::TestWithParam<Heard> {};

TEST_P(HeardTest, GameHearsOnePointerAndTheBackKey) {
    engine::OffscreenFrame frame;
    engine::Renderer renderer(frame.renderer());
    engine::PointerEvents pointer(renderer);
    std::vector<Kind> kinds;
    // Order matters: the same translator takes the events one after another and remembers which
    // finger is down.
    for (const SDL_Event& e : GetParam().events)
        if (auto heard = pointer.translate(e, {1280, 720}, {1280, 720})) kinds.push_back(heard->kind);
    EXPECT_EQ(kinds, GetParam().kinds);
}

// In `OnlyTheFirstFinger` six events give three kinds: finger 2 comes down, moves and lifts while
// finger 1 is held, and none of that is heard. Once finger 1 has lifted, as in the case after it,
// finger 2 counts as the pointer.
INSTANTIATE_TEST_SUITE_P(
    Events, HeardTest,
    ::testing::Values(
        Heard{"MouseClick",
              {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseButton(SDL_MOUSEBUTTONUP, 10, 10)},
              {Kind::PointerDown, Kind::PointerUp}},
        Heard{"RightButtonIsNotThePointer",
              {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT)},
              {}},
        Heard{"TouchIsNotHeardAgainAsMouse",
              {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
               mouseButton(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
               mouseButton(SDL_MOUSEBUTTONUP, 640, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
               finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
              {Kind::PointerDown, Kind::PointerUp}},
        Heard{"MouseIsNotHeardAgainAsTouch",
              {mouseButton(SDL_MOUSEBUTTONDOWN, 640, 360), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
               finger(SDL_FINGERUP, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), mouseButton(SDL_MOUSEBUTTONUP, 640, 360)},
              {Kind::PointerDown, Kind::PointerUp}},
        Heard{"OnlyTheFirstFinger",
              {finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f), finger(SDL_FINGERDOWN, 2, 0.8f, 0.8f),
               finger(SDL_FINGERMOTION, 2, 0.7f, 0.7f), finger(SDL_FINGERUP, 2, 0.7f, 0.7f),
               finger(SDL_FINGERMOTION, 1, 0.3f, 0.3f), finger(SDL_FINGERUP, 1, 0.3f, 0.3f)},
              {Kind::PointerDown, Kind::PointerMove, Kind::PointerUp}},
        Heard{"ASecondFingerAfterTheFirstLifted",
              {finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f), finger(SDL_FINGERUP, 1, 0.2f, 0.2f),
               finger(SDL_FINGERDOWN, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 2, 0.8f, 0.8f)},
              {Kind::PointerDown, Kind::PointerUp, Kind::PointerDown, Kind::PointerUp}},
        Heard{"EscapeIsTheBackKey", {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)}, {Kind::BackDown, Kind::BackUp}},
        Heard{"AndroidBackIsTheBackKey", {key(SDL_KEYDOWN, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_AC_BACK)}, {Kind::BackDown, Kind::BackUp}},
        Heard{"AHeldKeyIsOnePress",
              {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, 1), key(SDL_KEYDOWN, SDLK_ESCAPE, 1), key(SDL_KEYUP, SDLK_ESCAPE)},
              {Kind::BackDown, Kind::BackUp}},
        Heard{"OtherKeysAreNotHeard", {key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE)}, {}},
        Heard{"ClosingTheWindowQuits", {[] { SDL_Event e{}; e.type = SDL_QUIT; return e; }()}, {Kind::Quit}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
