// The game's window on a desktop: a phone held sideways, the 1280x720 frame
// letterboxed into whatever shape the player gives the window, sharp on high-DPI
// screens. It turns the mouse and the first finger into the one pointer and
// Escape (or Android's back) into the back key, says when the window is put
// away and when it comes back, and paces frames at the display's rate.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Renderer.h"

namespace engine {

struct WindowEvent {
    // Away: the window was minimised, hidden or lost the focus; Back: none of these any more.
    enum class Kind { PointerDown, PointerUp, PointerMove, BackDown, BackUp, Away, Back, Quit };
    Kind kind;
    Vec2 at;  // logical pixels (1280x720), for pointer events
};

// Reads SDL events as the game's one pointer and back key. Apart from the
// window so that the mapping can be checked without a display.
class PointerEvents {
public:
    explicit PointerEvents(const Renderer& renderer) : renderer_(renderer) {}

    // windowSize: what mouse coordinates are measured in; outputSize: the
    // renderer's pixels (larger on a high-DPI screen). Nothing for events the
    // game does not hear.
    std::optional<WindowEvent> translate(const SDL_Event& event, Vec2 windowSize, Vec2 outputSize);

private:
    const Renderer& renderer_;
    // The game has one pointer: the finger that went down first, until it lifts.
    std::optional<SDL_FingerID> finger_;
};

// Whether the player has put the window away, from its window events: Away when
// it is first minimised, hidden or unfocused, Back when it is none of them again.
class WindowPresence {
public:
    std::optional<WindowEvent> translate(const SDL_Event& event);
    bool away() const { return minimised_ || hidden_ || unfocused_; }

private:
    bool minimised_ = false, hidden_ = false, unfocused_ = false;
};

// Whether an OpenGL renderer of this name (GL_RENDERER) runs on the processor
// rather than on a GPU: Mesa's llvmpipe and softpipe, SwiftShader, and the like.
bool emulatesGpu(std::string_view glRenderer);

class SdlWindow {
public:
    // Longest frame time handed to the game: a stall must not fast-forward the kitchen.
    static constexpr float maxFrameTime = 0.1f;

    // Opens the window, sized to fit the screen, or exactly `size` output pixels
    // when given. Nothing, and the reason, when there is no display to open it on.
    static std::unique_ptr<SdlWindow> open(std::optional<Vec2> size, std::string& why);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Renderer& renderer() { return *renderer_; }

    // The events since the last call.
    std::vector<WindowEvent> events();
    // Put away (see WindowPresence), as of the last events().
    bool away() const { return presence_.away(); }
    // Whether the last events() asked for the window to be drawn again (it was uncovered).
    bool exposed() const { return exposed_; }
    // Sleeps until an event comes, or a quarter of a second at the most.
    void waitForEvents();
    // The real time since the last call, at most maxFrameTime; the display's
    // frame after the window comes back, however long it was away.
    float frameTime();
    // Shows what was drawn (only these parts of it, output pixels, when the
    // window can show a part alone); waits for the display's next refresh.
    void present(const std::vector<Rect>& parts);
    // Nothing new to show: waits out the display's frame, or less when an event comes.
    void skipFrame();
    // Writes what has been drawn since the last present as a PNG; false (and a reason) when it cannot.
    bool capture(const std::string& pngPath, std::string& why) const;

private:
    SdlWindow() = default;
    Vec2 outputSize() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<PointerEvents> pointer_;
    WindowPresence presence_;
    bool exposed_ = false;
    bool vsync_ = false;
    bool software_ = false;  // drawn by SDL's software renderer into the window's own surface
    double refreshPeriod_ = 1.0 / 60;
    Uint64 lastFrame_ = 0;    // performance counter at the last frameTime()
    [[maybe_unused]] Uint64 lastShown_ = 0;  // ... and at the end of the last present() or skipFrame() (unused in a page)
    // The time left of the display's frame since lastShown_, in milliseconds.
    Uint32 restOfFrame() const;
};

}  // namespace engine
