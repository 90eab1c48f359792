// Fuzz target: any bytes as a scenario script for `tapkitchen run`. The script
// plays the real game headless and its report is printed as the program prints
// it; a script either runs or ends with "ok": false and its messages, never a
// crash or a hang. Each input plays at most a few seconds of game.
#include <nlohmann/json.hpp>

#include "app/ScenarioRunner.h"
#include "shell/ShellComponents.h"

namespace {

// Enough for a scene change, a popup and a customer's first order at 60 frames a second.
constexpr int kMostFrames = 600;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tapkitchen::registerGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json script = nlohmann::json::parse(data, data + size, nullptr, false);
    if (script.is_discarded()) return 0;  // the program's one message for a file that is no JSON
    // A run keeps to a store of its own, never one the fuzzer names.
    if (script.is_object()) script.erase("data-dir");

    tapkitchen::ScenarioRunner runner(TK_ASSETS_DIR);
    int frames = 0;
    runner.setFrameHook([&frames](const engine::Engine&) { return ++frames < kMostFrames; });
    const nlohmann::json report = runner.runScript(script, "fuzzed.json");
    // What the program does with the report: prints it, and its errors when it failed.
    (void)report.dump(2);
    if (!report.at("ok").get<bool>())
        for (const auto& e : report.at("errors")) (void)e.get<std::string>();
    return 0;
}
