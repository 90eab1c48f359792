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

// Plays `script` (a scenario script, see `tapkitchen run`) and hands `frame` the
// picture at each of `moments` in turn: the first frame whose unscaled game time
// reaches it. The run goes on past the script's last step until the last moment,
// and stops there. Returns the run's report.
nlohmann::json captureFrames(const std::string& assetsDir, nlohmann::json script, const std::vector<double>& moments,
                             const std::function<void(size_t moment, const engine::OffscreenFrame&)>& frame);

// The command: starts `scene` with the script's settings (or the defaults) and
// writes the frame at `at` seconds to `outFile`. Returns the exit status.
int screenshot(const std::string& assetsDir, int scene, const std::string& scriptFile, double at,
               const std::string& outFile, std::ostream& err);

}  // namespace tapkitchen
