// `tapkitchen run SCRIPT.json`: plays the game headless from a script and
// writes one JSON report. The same seed, script and data give the same report,
// byte for byte.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class AudioOutput;
class Engine;
}

namespace tapkitchen {

class ScenarioRunner {
public:
    explicit ScenarioRunner(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
    // Runs the script in `scriptFile`; returns the report (its "ok" says whether it went through).
    nlohmann::json run(const std::string& scriptFile);
    // The same for a script already read; its messages name `file` when there is one.
    nlohmann::json runScript(const nlohmann::json& script, const std::string& file = "");

    // Called after every frame with the running game; returning false ends the
    // run there, reported as if the script had ended (a screenshot needs no more).
    using FrameHook = std::function<bool(const engine::Engine&)>;
    void setFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }
    // Where the runs' sound goes; nowhere unless given (a headless run is silent).
    void setAudio(engine::AudioOutput* output) { audio_ = output; }

private:
    std::string assetsDir_;
    FrameHook frameHook_;
    engine::AudioOutput* audio_ = nullptr;
};

}  // namespace tapkitchen
