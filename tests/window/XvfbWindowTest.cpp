// Under a virtual display the real window opens, plays a script and shows the
// very frame, banner and all, that `tapkitchen screenshot --banner` draws
// headless for the same moment.
// The window may draw through another SDL renderer than the headless software
// one, so edges may differ by a pixel; the picture may not. Put away (xdotool
// unmaps it, as a minimise does), the window rests: the level's clock and the
// music stand still until it is back, and then go on from where they were.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/MixerAudioOutput.h"
#include "platform/SoundBank.h"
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

const std::string bin = std::string("'") + TK_TAPKITCHEN_BIN + "'";

class XvfbWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (shell("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
        if (shell(bin + " screenshot --help").status != 0) GTEST_SKIP() << "this tapkitchen has no screenshot command";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    std::string at(const char* name) const { return "'" + (dir_ / name).string() + "'"; }

    // `command` started in the background under the virtual display; `actions`
    // then run on its window ($W) with xdotool, and the program is waited for:
    // the exit status is its own.
    ProgramRun withWindow(const std::string& command, const std::string& actions) {
        if (shell("command -v xdotool").status != 0) {
            ADD_FAILURE() << "xdotool is not installed (Debian package xdotool)";
            return {};
        }
        std::ofstream(dir_ / "actions.sh") << command << " &\npid=$!\n"
                                           << "W=$(xdotool search --sync --onlyvisible --pid $pid --name TapKitchen | head -1)\n"
                                           << actions << "\nwait $pid\n";
        return underXvfb("bash " + at("actions.sh"));
    }

    // The window's PNG against the headless frame of the same script and moment.
    void expectTheHeadlessFrame(const fs::path& script, double moment) {
        ProgramRun headless = shell(bin + " screenshot --banner --scene 3 --script '" + script.string() + "' --at " +
                                    std::to_string(moment) + " -o " + at("headless.png"));
        ASSERT_EQ(headless.status, 0) << headless.out;
        Picture shown = load(dir_ / "window.png"), drawn = load(dir_ / "headless.png");
        ASSERT_TRUE(shown && drawn) << IMG_GetError();
        ASSERT_EQ(shown->w, drawn->w);
        ASSERT_EQ(shown->h, drawn->h);
        // Without the bread in its toaster and its timer the frames would be 0.6 % apart.
        EXPECT_LT(shareUnlike(*shown, *drawn), 0.003);
    }

    // One folder a test: ctest runs them side by side.
    const fs::path dir_ = fs::path(::testing::TempDir()) /
                          (std::string("tk-xvfb-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(XvfbWindowTest, TheWindowShowsWhatTheHeadlessFrameShows) {
    // The kitchen of the first level, with bread put in a toaster by a tap.
    const fs::path script = dir_ / "kitchen.json";
    std::ofstream(script) << R"({ "seed": 3, "dt": 0.02,
        "start": { "scene": 3, "selectedTable": 1, "selectedLevel": 0 },
        "steps": [ { "wait": 1 }, { "tap": "Kitchen/BreadBasket" } ] })";
    const double moment = 2.5;

    ProgramRun window = underXvfb(bin + " play --script '" + script.string() + "' --dt 0.02 --capture-at " +
                                  std::to_string(moment) + " -o " + at("window.png"));
    ASSERT_EQ(window.status, 0) << window.out;
    expectTheHeadlessFrame(script, moment);
}

// The second level's clock runs from its start; the capture is 3 s in. Away for
// 6 s from the start, the run has not got there, and once back it gets there
// showing the clock of that moment.
TEST_F(XvfbWindowTest, TheLevelClockStandsStillWhileTheWindowIsAway) {
    const fs::path script = dir_ / "level.json";
    std::ofstream(script) << R"({ "seed": 3, "dt": 0.02,
        "start": { "scene": 3, "selectedTable": 1, "selectedLevel": 1 } })";
    const double moment = 3;

    ProgramRun run = withWindow(bin + " play --script '" + script.string() + "' --dt 0.02 --capture-at " +
                                    std::to_string(moment) + " -o " + at("window.png"),
                                "xdotool windowunmap --sync $W\nsleep 6\n"
                                "kill -0 $pid && echo 'still playing'\n"
                                "test -e " + at("window.png") + " && echo 'captured while away'\n"
                                "xdotool windowmap --sync $W\nxdotool windowfocus --sync $W");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("still playing"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("captured while away"), std::string::npos) << run.out;
    expectTheHeadlessFrame(script, moment);
}

// The game as a player opens it, its menu music recorded by SDL's disk audio
// driver (stereo 32-bit floats, the mixer's format): 2 s heard, 6 s away, 2 s
// back. Away the recording is silent for well over 3 s (a loaded machine's audio
// thread writes late, so not the whole 6 s), and back the music goes on from the very
// note where it stopped, not from where it would have got to.
TEST_F(XvfbWindowTest, TheMusicStandsStillWhileTheWindowIsAway) {
    const std::string env = "env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + at("heard.raw") + " XDG_CACHE_HOME=" + at("cache");
    ProgramRun run = withWindow(env + " " + bin + " play --data-dir " + at("data"),
                                // Away only once the music is heard: a busy machine may take seconds to start it.
                                "for i in $(seq 300); do [ -n \"$(tr -d '\\000' < " + at("heard.raw") +
                                    " 2>/dev/null | head -c 1)\" ] && break; sleep 0.1; done\n"
                                "sleep 1\nxdotool windowunmap --sync $W\nsleep 6\n"
                                "xdotool windowmap --sync $W\nxdotool windowfocus --sync $W\nsleep 3\nkill -TERM $pid");
    ASSERT_EQ(run.status, 0) << run.out;

    std::ifstream in(dir_ / "heard.raw", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> left(bytes.size() / 8);
    for (size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], bytes.data() + 8 * i, sizeof(float));
    // The longest silence after the music first starts.
    size_t first = 0;
    while (first < left.size() && left[first] == 0) ++first;
    size_t gapStart = 0, gapEnd = 0;
    for (size_t i = first; i < left.size();) {
        size_t j = i;
        while (j < left.size() && left[j] == 0) ++j;
        if (j - i > gapEnd - gapStart) gapStart = i, gapEnd = j;
        i = j + 1;
    }
    const double rate = engine::SoundBank::SynthRate;
    ASSERT_GT(static_cast<double>(gapEnd - gapStart) / rate, 3) << "no silence while away";
    ASSERT_GT(static_cast<double>(left.size() - gapEnd) / rate, 1) << "no music after coming back";

    // Where 64 samples of the recording stand in the music, between `from` and `to` (it loops).
    engine::SoundBank bank(TK_ASSETS_DIR, (dir_ / "cache" / "tapkitchen").string(), [](const std::string&) {});
    const std::vector<int16_t>& music = bank.sounds().at("music").samples;
    auto findIn = [&](size_t heard, size_t from, size_t to) -> std::optional<size_t> {
        for (size_t p = from; p < to; ++p) {
            bool same = true;
            for (size_t k = 0; k < 64 && same; ++k)
                same = std::abs(left[heard + k] - music[(p + k) % music.size()] / 32768.0f * engine::MixerAudioOutput::headroom) < 1e-5f;
            if (same) return p;
        }
        return std::nullopt;
    };
    ASSERT_GT(gapStart, first + 80);
    const auto before = findIn(gapStart - 72, 0, music.size());
    ASSERT_TRUE(before) << "the recording before the silence is not the music";
    // A sample of the music that was itself silent may stand at either edge of the gap.
    const auto after = findIn(gapEnd, *before + 56, *before + 88);
    EXPECT_TRUE(after) << "after the silence the music did not go on from where it stopped";
}

}  // namespace
