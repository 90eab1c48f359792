// Under a virtual display the real window opens, plays a script and shows the
// very frame, banner and all, that `tapkitchen screenshot --banner` draws
// headless for the same moment.
// The window may draw through another SDL renderer than the headless software
// one, so edges may differ by a pixel; the picture may not.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

using tapkitchen::ProgramRun;

ProgramRun shell(const std::string& command) { return tapkitchen::runCommand(command + " 2>&1"); }

// xvfb-run -a can lose the race for a display number to another one starting
// at the same moment; it then says so, and another try gets the next number.
// The display's own libraries (D-Bus, the GL driver SDL loads and unloads) keep
// a few allocations until exit, which a leak check of the whole window process
// would report; the game's code is leak-checked in-process by the other tests.
ProgramRun underXvfb(const std::string& command) {
    ProgramRun out;
    for (int attempt = 0; attempt < 3; ++attempt) {
        out = shell("ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' " +
                    command);
        if (out.out.find("Xvfb failed to start") == std::string::npos) break;
    }
    return out;
}

using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Picture load(const fs::path& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    Picture rgba(raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr, SDL_FreeSurface);
    if (raw) SDL_FreeSurface(raw);
    return rgba;
}

const Uint8* pixel(const SDL_Surface& s, int x, int y) { return static_cast<const Uint8*>(s.pixels) + y * s.pitch + 4 * x; }

// The share of `shown`'s pixels that no pixel at or next to the same place in
// `drawn` comes near (within a fifth of each channel): edges a pixel apart
// pass, anything drawn differently does not.
double shareUnlike(const SDL_Surface& shown, const SDL_Surface& drawn) {
    long unlike = 0;
    for (int y = 0; y < shown.h; ++y)
        for (int x = 0; x < shown.w; ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= drawn.w || ny >= drawn.h) continue;
                    const Uint8 *a = pixel(shown, x, y), *b = pixel(drawn, nx, ny);
                    near = std::abs(a[0] - b[0]) <= 48 && std::abs(a[1] - b[1]) <= 48 && std::abs(a[2] - b[2]) <= 48;
                }
            if (!near) ++unlike;
        }
    return static_cast<double>(unlike) / (static_cast<double>(shown.w) * shown.h);
}

TEST(XvfbWindowTest, TheWindowShowsWhatTheHeadlessFrameShows) {
    if (shell("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string bin = std::string("'") + TK_TAPKITCHEN_BIN + "'";
    if (shell(bin + " screenshot --help").status != 0) GTEST_SKIP() << "this tapkitchen has no screenshot command";

    const fs::path dir = fs::path(::testing::TempDir()) / "tk-xvfb-window";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The kitchen of the first level, with bread put in a toaster by a tap.
    const fs::path script = dir / "kitchen.json";
    std::ofstream(script) << R"({ "seed": 3, "dt": 0.02,
        "start": { "scene": 3, "selectedTable": 1, "selectedLevel": 0 },
        "steps": [ { "wait": 1 }, { "tap": "Kitchen/BreadBasket" } ] })";
    const double at = 2.5;

    ProgramRun window = underXvfb(bin + " play --script '" + script.string() + "' --dt 0.02 --capture-at " +
                               std::to_string(at) + " -o '" + (dir / "window.png").string() + "'");
    ASSERT_EQ(window.status, 0) << window.out;
    ProgramRun headless = shell(bin + " screenshot --banner --scene 3 --script '" + script.string() + "' --at " + std::to_string(at) +
                             " -o '" + (dir / "headless.png").string() + "'");
    ASSERT_EQ(headless.status, 0) << headless.out;

    Picture shown = load(dir / "window.png"), drawn = load(dir / "headless.png");
    ASSERT_TRUE(shown && drawn) << IMG_GetError();
    ASSERT_EQ(shown->w, drawn->w);
    ASSERT_EQ(shown->h, drawn->h);
    // Without the bread in its toaster and its timer the frames would be 0.6 % apart.
    EXPECT_LT(shareUnlike(*shown, *drawn), 0.003);
}

}  // namespace
