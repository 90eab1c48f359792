// The steps of a scenario script played on a running game: frames at the
// script's fixed frame time, the pointer and the back key through the input
// path, fields set, conditions waited for, snapshots taken.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "app/ScriptOptions.h"
#include "app/ScriptScene.h"
#include "app/StateDump.h"
#include "platform/Math.h"

namespace engine {
class Camera;
}

namespace tapkitchen {

class ScriptRun {
public:
    ScriptRun(engine::Engine& engine, const ScriptOptions& options, const ScenarioRunner::FrameHook& hook);

    // Sets the start's whole-run values and loads its scene; throws StepError.
    void start(const nlohmann::json& start);
    // Runs the steps in order; says which step could not run and why, or nothing
    // when all ran (or the frame hook had seen enough).
    std::optional<std::string> steps(const nlohmann::json& steps);
    // The state with the script-wide objects; throws StepError.
    nlohmann::json finalState() const { return dump_.state(options_.objects); }

    long frameCount() const { return frames_; }
    const std::vector<std::string>& timeouts() const { return timeouts_; }
    const nlohmann::json& snapshots() const { return snapshots_; }

private:
    using Action = void (ScriptRun::*)(const nlohmann::json& step, const nlohmann::json& value);
    static const std::map<std::string, Action>& actions();

    void step(const nlohmann::json& s);
    void frames(long n);
    long framesIn(double seconds, const std::string& what) const;
    engine::Camera& camera() const;
    void pointerAt(const engine::Vec2& screen);
    bool holds(const nlohmann::json& cond) const;

    // The actions, each given its step and the action's value.
    void waitStep(const nlohmann::json& step, const nlohmann::json& seconds);
    void framesStep(const nlohmann::json& step, const nlohmann::json& count);
    void tapStep(const nlohmann::json& step, const nlohmann::json& path);
    void pressStep(const nlohmann::json& step, const nlohmann::json& name);
    void callStep(const nlohmann::json& step, const nlohmann::json& operation);
    void keyStep(const nlohmann::json& step, const nlohmann::json& key);
    void pointerStep(const nlohmann::json& step, const nlohmann::json& upOrDown);
    void untilStep(const nlohmann::json& step, const nlohmann::json& cond);
    void setStep(const nlohmann::json& step, const nlohmann::json& values);
    void snapshotStep(const nlohmann::json& step, const nlohmann::json& name);

    engine::Engine& e_;
    const ScriptOptions& options_;
    const ScenarioRunner::FrameHook& hook_;
    ScriptScene scene_;
    StateDump dump_;
    long frames_ = 0;
    std::vector<std::string> timeouts_;
    nlohmann::json snapshots_ = nlohmann::json::object();
};

}  // namespace tapkitchen
