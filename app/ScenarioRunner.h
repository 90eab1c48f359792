// `tapkitchen run SCRIPT.json`: plays the game headless from a script and
// writes one JSON report. The same seed, script and data give the same report,
// byte for byte.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tapkitchen {

class ScenarioRunner {
public:
    explicit ScenarioRunner(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
    // Runs the script in `scriptFile`; returns the report (its "ok" says whether it went through).
    nlohmann::json run(const std::string& scriptFile);
    nlohmann::json runScript(const nlohmann::json& script);

private:
    std::string assetsDir_;
};

}  // namespace tapkitchen
