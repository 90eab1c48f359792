// When the game hears that its window was put away and that it is back: once
// when it first goes (minimised, hidden or unfocused, whatever the desktop sends
// first) and once when none of these holds any more.
#include "platform/SdlWindow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Kind = engine::WindowEvent::Kind;

struct Sequence {
    const char* name;
    std::vector<SDL_WindowEventID> events;
    std::string heard;  // one letter an event heard: A away, B back
};
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class WindowPresenceTest : public ::testing::TestWithParam<Sequence> {};

TEST_P(WindowPresenceTest, HearsAwayAndBackOnce) {
    engine::WindowPresence presence;
    std::string heard;
    for (SDL_WindowEventID id : GetParam().events) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        if (auto w = presence.translate(e)) heard += w->kind == Kind::Away ? 'A' : w->kind == Kind::Back ? 'B' : '?';
    }
    EXPECT_EQ(heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Window, WindowPresenceTest,
    ::testing::Values(
        Sequence{"Minimised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, "AB"},
        Sequence{"MinimisedThenMaximised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}, "AB"},
        Sequence{"Hidden", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, "AB"},
        Sequence{"AnotherWindowInFront", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, "AB"},
        // What a desktop sends for a minimise and a restore.
        Sequence{"AllAtOnce",
                 {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN,
                  SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
                 "AB"},
        Sequence{"RestoredButNotYetFocused",
                 {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, "A"},
        Sequence{"MovedResizedAndRedrawn",
                 {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_GAINED,
                  SDL_WINDOWEVENT_SHOWN},
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
