/*
 * Draws the running game offscreen at chosen moments and can save one such picture as a PNG.
 * captureFrames plays a script through ScenarioRunner and installs a frame hook, which draws once
 * the clock has reached the next moment and ends the run after the last. screenshot checks its
 * options and reads the script file first, then calls captureFrames with a single moment and a
 * callback that saves the picture. Faults of the run come back in the report's errors.
 */
#include "app/Screenshot.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/WindowAdverts.h"

namespace tapkitchen {

using nlohmann::json;

// The moments must be in ascending order: the hook looks only at the next one, and the last one
// sets how long the run is stretched.
json captureFrames(const std::string& assetsDir, json script, const std::vector<double>& moments,
                   const std::function<void(size_t, const engine::OffscreenFrame&)>& frame, const FrameShape& shape) {
    // Nothing to draw, so the script runs unchanged. This also keeps moments.back() below from
    // being called on an empty list.
    if (moments.empty()) return ScenarioRunner(assetsDir).runScript(script);
    // However short the script, the run lasts until the last moment, and at
    // least one frame (the first one drawn is that of moment 0).
    if (script.is_object() && (!script.contains("steps") || script["steps"].is_array())) {
        // The wait comes after the script's own steps, so it is long enough whatever they take: 2
        // s of steps and a last moment of 5 allow 7 s, and the hook stops the run at 5.
        script["steps"].push_back({{"wait", moments.back()}});
        script["steps"].push_back({{"frames", 1}});
    }
    engine::OffscreenFrame offscreen(shape.width, shape.height);
    engine::Renderer renderer(offscreen.renderer());
    if (shape.banner) engine::WindowAdverts::keepBannerStrip(renderer);
    size_t next = 0;
    ScenarioRunner runner(assetsDir);
    runner.setFrameHook([&](const engine::Engine& world) {
        // A loop, because one frame may reach several moments: at 60 frames a second, 1.005 and
        // 1.01 both get the frame at about 1.017 s.
        while (next < moments.size() && engine::Time::unscaledReached(moments[next])) {
            renderer.drawFrame(world);
            if (shape.banner) engine::WindowAdverts::drawBanner(renderer);
            frame(next++, offscreen);
        }
        return next < moments.size();
    });
    json report = runner.runScript(script);
    // Only a run that was otherwise fine gets this error; a failed one already tells its own.
    if (next < moments.size() && report["ok"] == true) {
        report["ok"] = false;
        report["errors"].push_back("the run ended before " + json(moments[next]).dump() + " s");
    }
    return report;
}

namespace {

// "1280x800": each side a whole number of pixels, from 16 to 8192.
bool readSize(const std::string& text, FrameShape& shape) {
    std::istringstream in(text);
    char by = 0;
    if (!(in >> shape.width >> by >> shape.height) || by != 'x' || in.peek() != std::char_traits<char>::eof()) return false;
    auto fits = [](int side) { return side >= 16 && side <= 8192; };
    return fits(shape.width) && fits(shape.height);
}

}  // namespace

int screenshot(const std::string& assetsDir, const ScreenshotOptions& options, std::ostream& err) {
    const std::string& scriptFile = options.script;
    FrameShape shape{.banner = options.banner};
    if (!readSize(options.size, shape)) {
        err << "tapkitchen screenshot: --size takes the window's width and height in pixels, such as 1280x800 (16 to 8192 each)\n";
        return 1;
    }
    json script = json::object();
    if (!scriptFile.empty()) {
        std::error_code ec;
        std::ifstream in(scriptFile);
        if (std::filesystem::is_directory(scriptFile, ec) || !in) {
            err << "tapkitchen screenshot: cannot read the script " << scriptFile << "\n";
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        script = json::parse(text.str(), nullptr, false);
        if (script.is_discarded() || !script.is_object()) {
            err << "tapkitchen screenshot: the script " << scriptFile << " is not a JSON object {\"steps\": [...]}\n";
            return 1;
        }
        if (script.contains("start") && !script["start"].is_object()) {
            err << "tapkitchen screenshot: the script's start must be an object\n";
            return 1;
        }
    }
    // The scene option replaces any scene in the script's start, which is an object or absent by
    // now.
    script["start"]["scene"] = options.scene;
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(options.at >= 0)) {
        err << "tapkitchen screenshot: --at takes the seconds into the run, 0 or more\n";
        return 1;
    }
    bool written = false;
    std::string why;
    json report;
    try {
        report = captureFrames(
            assetsDir, script, {options.at},
            [&](size_t, const engine::OffscreenFrame& frame) { written = frame.savePng(options.out, why); }, shape);
    } catch (const std::exception& e) {
        err << "tapkitchen screenshot: " << e.what() << "\n";
        return 1;
    }
    for (const auto& e : report["errors"]) err << "tapkitchen screenshot: " << e.get<std::string>() << "\n";
    if (!written && !why.empty()) err << "tapkitchen screenshot: cannot write " << options.out << ": " << why << "\n";
    return written && report["ok"] == true ? 0 : 1;
}

}  // namespace tapkitchen
