#include "app/Screenshot.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "platform/Renderer.h"
#include "platform/Time.h"

namespace tapkitchen {

using nlohmann::json;

json captureFrames(const std::string& assetsDir, json script, const std::vector<double>& moments,
                   const std::function<void(size_t, const engine::OffscreenFrame&)>& frame) {
    if (moments.empty()) return ScenarioRunner(assetsDir).runScript(script);
    // However short the script, the run lasts until the last moment, and at
    // least one frame (the first one drawn is that of moment 0).
    if (script.is_object() && (!script.contains("steps") || script["steps"].is_array())) {
        script["steps"].push_back({{"wait", moments.back()}});
        script["steps"].push_back({{"frames", 1}});
    }
    engine::OffscreenFrame offscreen;
    engine::Renderer renderer(offscreen.renderer());
    size_t next = 0;
    ScenarioRunner runner(assetsDir);
    runner.setFrameHook([&](const engine::Engine& world) {
        while (next < moments.size() && engine::Time::unscaledReached(moments[next])) {
            renderer.drawFrame(world);
            frame(next++, offscreen);
        }
        return next < moments.size();
    });
    json report = runner.runScript(script);
    if (next < moments.size() && report["ok"] == true) {
        report["ok"] = false;
        report["errors"].push_back("the run ended before " + json(moments[next]).dump() + " s");
    }
    return report;
}

int screenshot(const std::string& assetsDir, int scene, const std::string& scriptFile, double at,
               const std::string& outFile, std::ostream& err) {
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
    script["start"]["scene"] = scene;
    if (!(at >= 0)) {
        err << "tapkitchen screenshot: --at takes the seconds into the run, 0 or more\n";
        return 1;
    }
    bool written = false;
    std::string why;
    json report;
    try {
        report = captureFrames(assetsDir, script, {at}, [&](size_t, const engine::OffscreenFrame& frame) {
            written = frame.savePng(outFile, why);
        });
    } catch (const std::exception& e) {
        err << "tapkitchen screenshot: " << e.what() << "\n";
        return 1;
    }
    for (const auto& e : report["errors"]) err << "tapkitchen screenshot: " << e.get<std::string>() << "\n";
    if (!written && !why.empty()) err << "tapkitchen screenshot: cannot write " << outFile << ": " << why << "\n";
    return written && report["ok"] == true ? 0 : 1;
}

}  // namespace tapkitchen
