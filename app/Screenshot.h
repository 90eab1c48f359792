// `tapkitchen screenshot`: exactly what the window would show at a moment of a
// headless run, drawn by the software renderer into a PNG. No display is needed.
#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class OffscreenFrame;
}

namespace tapkitchen {

// What the pictures are drawn into: a window of that many pixels, and either
// the game's frame alone or, as in the window, above the banner's strip with the
// banner showing in it.
struct FrameShape {
    int width = 1280, height = 720;
    bool banner = false;
};

// Plays `script` (a scenario script, see `tapkitchen run`) and hands `frame` the
// picture at each of `moments` in turn: the first frame whose unscaled game time
// reaches it. The run goes on past the script's last step until the last moment,
// and stops there. Returns the run's report.
nlohmann::json captureFrames(const std::string& assetsDir, nlohmann::json script, const std::vector<double>& moments,
                             const std::function<void(size_t moment, const engine::OffscreenFrame&)>& frame,
                             const FrameShape& shape = {});

struct ScreenshotOptions {
    int scene = 0;
    std::string script;  // empty: the scene's defaults
    double at = 0;
    std::string out;
    std::string size = "1280x720";  // WIDTHxHEIGHT
    bool banner = false;
};

// The command: starts the scene with the script's settings (or the defaults) and
// writes the frame at `at` seconds to `out`. Returns the exit status.
int screenshot(const std::string& assetsDir, const ScreenshotOptions& options, std::ostream& err);

}  // namespace tapkitchen
