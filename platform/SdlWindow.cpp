#include "platform/SdlWindow.h"

#ifndef __EMSCRIPTEN__
#include <SDL_opengl.h>  // glGetString's name and types, to tell an emulated GPU
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {

std::optional<WindowEvent> PointerEvents::translate(const SDL_Event& event, Vec2 windowSize, Vec2 outputSize) {
    using Kind = WindowEvent::Kind;
    auto fromWindow = [&](float x, float y) {
        return renderer_.toLogical({x * outputSize.x / windowSize.x, y * outputSize.y / windowSize.y});
    };
    auto fromTouch = [&](const SDL_TouchFingerEvent& f) { return renderer_.toLogical({f.x * outputSize.x, f.y * outputSize.y}); };
    switch (event.type) {
    case SDL_QUIT:
        return WindowEvent{Kind::Quit, {}};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A touch also arrives as a mouse event; its finger events speak for it.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return {};
        return WindowEvent{event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                           fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))};
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return {};
        return WindowEvent{Kind::PointerMove, fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))};
    case SDL_FINGERDOWN:
        // Where the mouse is also reported as a finger, the mouse events speak for it.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_) return {};
        finger_ = event.tfinger.fingerId;
        return WindowEvent{Kind::PointerDown, fromTouch(event.tfinger)};
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || finger_ != event.tfinger.fingerId) return {};
        if (event.type == SDL_FINGERMOTION) return WindowEvent{Kind::PointerMove, fromTouch(event.tfinger)};
        finger_.reset();
        return WindowEvent{Kind::PointerUp, fromTouch(event.tfinger)};
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.repeat || (event.key.keysym.sym != SDLK_ESCAPE && event.key.keysym.sym != SDLK_AC_BACK)) return {};
        return WindowEvent{event.type == SDL_KEYDOWN ? Kind::BackDown : Kind::BackUp, {}};
    default:
        return {};
    }
}

std::optional<WindowEvent> WindowPresence::translate(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return {};
    const bool wasAway = away();
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
    case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
    default: return {};
    }
    if (away() == wasAway) return {};
    return WindowEvent{away() ? WindowEvent::Kind::Away : WindowEvent::Kind::Back, {}};
}

bool emulatesGpu(std::string_view glRenderer) {
    for (std::string_view cpu : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
        if (glRenderer.find(cpu) != std::string_view::npos) return true;
    return false;
}

namespace {
#ifndef __EMSCRIPTEN__
bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0];
}
#endif

bool drawsOnEmulatedGpu(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return false;
#else
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's context is current once it is made.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name && emulatesGpu(reinterpret_cast<const char*>(name));
#endif
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(std::optional<Vec2> size, std::string& why) {
#ifndef __EMSCRIPTEN__  // a page always has its canvas
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) {
        why = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY names one)";
        return nullptr;
    }
#endif
    // Keeping the screen on is the game's call, through the device.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // On a phone the back key comes to the game instead of closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = std::string("no display to open a window on (") + SDL_GetError() + ")";
        SDL_Quit();
        return nullptr;
    }
    // A window on these drivers would be drawn where nobody sees it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        why = "no display to open a window on (only the " + driver + " video driver is available)";
        SDL_Quit();
        return nullptr;
    }
    // Vibration rumbles a haptic device when there is one; the game runs the same without.
    SDL_InitSubSystem(SDL_INIT_HAPTIC);

    std::unique_ptr<SdlWindow> w(new SdlWindow);
    int width = 1280, height = 720;
    SDL_Rect usable;
    if (size) {
        width = static_cast<int>(size->x);
        height = static_cast<int>(size->y);
    } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // As large as a 720p phone, but leaving room for the desktop around it.
        float fit = std::min({1.0f, 0.9f * static_cast<float>(usable.w) / 1280, 0.9f * static_cast<float>(usable.h) / 720});
        width = static_cast<int>(1280 * fit);
        height = static_cast<int>(720 * fit);
    }
    w->window_ = SDL_CreateWindow("TapKitchen", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 320, 180);
    const Uint32 tries[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_ACCELERATED,
                            SDL_RENDERER_SOFTWARE};
    for (Uint32 flags : tries) {
        w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, flags);
        if (w->sdlRenderer_) break;
    }
    // On a GPU emulated by the processor every picture goes through a pipeline of
    // worker threads; SDL's own software renderer draws the same frame for a
    // fraction of the work. (A page makes the same choice in web/renderer.js.)
    if (w->sdlRenderer_ && drawsOnEmulatedGpu(w->sdlRenderer_)) {
        SDL_DestroyRenderer(w->sdlRenderer_);
        // ... and shows its frames straight through the window system, not through that GPU again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->sdlRenderer_) {
        why = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(w->sdlRenderer_, &info) == 0;
    w->vsync_ = known && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    w->software_ = known && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(w->window_)), &mode) == 0 && mode.refresh_rate > 0)
        w->refreshPeriod_ = 1.0 / mode.refresh_rate;
    w->renderer_ = std::make_unique<Renderer>(w->sdlRenderer_);
    // The window's surface keeps its pixels, so a frame that changed in one
    // corner is drawn and shown in that corner alone.
    w->renderer_->keepsPixels(w->software_);
    w->pointer_ = std::make_unique<PointerEvents>(*w->renderer_);
    return w;
}

SdlWindow::~SdlWindow() {
    pointer_.reset();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

Vec2 SdlWindow::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::vector<WindowEvent> SdlWindow::events() {
    std::vector<WindowEvent> out;
    exposed_ = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        exposed_ |= event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (auto e = pointer_->translate(event, {static_cast<float>(w), static_cast<float>(h)}, outputSize()))
            out.push_back(*e);
        if (auto e = presence_.translate(event)) {
            // The time away is no frame of the game's.
            if (e->kind == WindowEvent::Kind::Back) lastFrame_ = 0;
            out.push_back(*e);
        }
    }
    return out;
}

void SdlWindow::waitForEvents() { SDL_WaitEventTimeout(nullptr, 250); }

float SdlWindow::frameTime() {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = lastFrame_ ? static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency())
                           : refreshPeriod_;
    lastFrame_ = now;
    return std::min(static_cast<float>(dt), maxFrameTime);
}

Uint32 SdlWindow::restOfFrame() const {
    if (!lastShown_) return 0;
    double since = static_cast<double>(SDL_GetPerformanceCounter() - lastShown_) / static_cast<double>(SDL_GetPerformanceFrequency());
    return since < refreshPeriod_ ? static_cast<Uint32>((refreshPeriod_ - since) * 1000) : 0;
}

// In a page the browser paces the frames, and a sleep would only spin.
void SdlWindow::present(const std::vector<Rect>& parts) {
    if (software_) {
        // The renderer draws straight into the window's surface.
        SDL_RenderFlush(sdlRenderer_);
        std::vector<SDL_Rect> rects;
        for (const Rect& p : parts)
            rects.push_back({static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.w), static_cast<int>(p.h)});
        if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    } else {
        SDL_RenderPresent(sdlRenderer_);
    }
#ifndef __EMSCRIPTEN__
    // Without vsync, or when a hidden window stops waiting for it, sleep out the
    // rest of the display's frame instead of spinning.
    const Uint32 rest = restOfFrame();
    if (rest > 0 && (!vsync_ || rest > refreshPeriod_ * 1000 / 2)) SDL_Delay(rest);
    lastShown_ = SDL_GetPerformanceCounter();
#endif
}

void SdlWindow::skipFrame() {
#ifndef __EMSCRIPTEN__
    // A press wakes the game at once rather than at the end of the frame.
    if (const Uint32 rest = restOfFrame()) SDL_WaitEventTimeout(nullptr, static_cast<int>(rest));
    lastShown_ = SDL_GetPerformanceCounter();
#endif
}

bool SdlWindow::capture(const std::string& pngPath, std::string& why) const {
    Vec2 size = outputSize();
    // The headless frame's surface and PNG writer, filled with the window's pixels.
    OffscreenFrame frame(static_cast<int>(size.x), static_cast<int>(size.y));
    SDL_Surface* s = frame.surface();
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, s->format->format, s->pixels, s->pitch) != 0) {
        why = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return false;
    }
    return frame.savePng(pngPath, why);
}

}  // namespace engine
