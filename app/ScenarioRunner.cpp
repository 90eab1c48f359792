#include "app/ScenarioRunner.h"

#include <filesystem>
#include <optional>

#include "app/ScriptOptions.h"
#include "app/ScriptRun.h"
#include "platform/AudioListener.h"
#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/HeadlessDevice.h"
#include "platform/Journal.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/JsonWriter.h"
#include "platform/LocalAdverts.h"
#include "platform/Random.h"
#include "platform/SceneError.h"
#include "platform/SceneLoader.h"
#include "platform/SqliteSavedValues.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace tapkitchen {

using engine::Engine;
using nlohmann::json;

namespace {

// The run cannot start; what() is its one message.
struct CannotStart : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A temporary data directory for a run that brings its own saved values. It is
// gone when the run ends, so it lies where files are kept in memory when there
// is such a place: its store's syncs then wait for no disk. Every write still goes
// through the store as a player's does.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        for (const std::filesystem::path& under : {std::filesystem::path("/dev/shm"), std::filesystem::temp_directory_path()}) {
            std::string tmpl = (under / "tapkitchen-run-XXXXXX").string();
            if (mkdtemp(tmpl.data())) {
                path = tmpl;
                return;
            }
        }
        throw std::runtime_error("cannot make a temporary data directory");
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::unique_ptr<TempDir> tempDirUnless(const std::optional<std::string>& dataDir, const std::string& where) {
    if (dataDir) return nullptr;
    try {
        return std::make_unique<TempDir>();
    } catch (const std::exception& e) {
        throw CannotStart(where + ": " + e.what());
    }
}

// The store of `dataDir` with the script's prefs written into it.
std::unique_ptr<engine::SavedValues> openStore(const std::string& dataDir, const std::map<std::string, int32_t>& prefs,
                                               std::vector<std::string>& messages) {
    std::string storeMessage;
    std::unique_ptr<engine::SavedValues> saved = engine::SqliteSavedValues::open(dataDir, storeMessage);
    if (!saved) throw CannotStart(storeMessage);  // another game holds this data-dir
    if (!storeMessage.empty()) messages.push_back(storeMessage);
    for (const auto& [key, value] : prefs) saved->write(key, value);
    return saved;
}

// What the game runs on: the store of the script's data-dir or of a folder of
// the run's own, the adverts and the network as the script has them, and
// analytics written beside the store.
class RunServices {
public:
    // Throws CannotStart when there is no store to run on.
    RunServices(const ScriptOptions& options, const std::string& where)
        : temp_(tempDirUnless(options.dataDir, where)),
          dataDir_(options.dataDir ? *options.dataDir : temp_->path.string()),
          saved_(openStore(dataDir_, options.prefs, messages)),
          adverts_(options.ads),
          analytics_(std::filesystem::path(dataDir_) / "analytics.jsonl"),
          device_(options.network) {
        if (!analytics_.problem().empty()) messages.push_back(analytics_.problem());
    }

    engine::Services services() { return {saved_.get(), &adverts_, &analytics_, &device_}; }
    const engine::SavedValues& saved() const { return *saved_; }

    std::vector<std::string> messages;  // what a player would be told, which does not stop the run

private:
    std::unique_ptr<TempDir> temp_;
    std::string dataDir_;
    std::unique_ptr<engine::SavedValues> saved_;
    engine::LocalAdverts adverts_;
    engine::JsonLinesAnalytics analytics_;
    engine::HeadlessDevice device_;
};

// What a run came to; it went through when nothing went wrong.
struct Outcome {
    std::vector<std::string> errors;
    long frames = 0;
    json snapshots = json::object();
    std::vector<std::string> timeouts;
    json finalState = json::object();
    json world = json::object();  // the run's clock, journal channels and volumes
};

// The parts of the report that the run's world holds.
json worldReport() {
    json out;
    out["time"] = engine::roundTime(engine::Time::unscaledTime());
    for (const char* channel : {"scenes", "analytics", "ads", "device", "sounds", "presses"})
        out[channel] = engine::Journal::channel(channel);
    out["timeScale"] = engine::JsonWriter::number(engine::Time::timeScale());
    out["listenerVolume"] = engine::JsonWriter::number(engine::AudioListener::volume());
    return out;
}

// Plays the script on a fresh engine, which is gone when this returns: leaving a
// scene may save, so the saved values are read only after.
Outcome play(const std::string& assetsDir, const ScenarioRunner::FrameHook& hook, engine::AudioOutput* audio,
             const ScriptOptions& options, RunServices& services, const std::string& where) {
    Outcome out;
    std::unique_ptr<Engine> e;
    try {
        e = std::make_unique<Engine>(assetsDir, services.services());
        engine::Random::seed(options.seed);
        engine::AudioOutput::setCurrent(audio);
        ScriptRun run(*e, options, hook);
        run.start(options.start);
        if (std::optional<std::string> stopped = run.steps(options.steps)) out.errors.push_back(where + ": " + *stopped);
        out.frames = run.frameCount();
        out.snapshots = run.snapshots();
        out.timeouts = run.timeouts();
        try {
            out.finalState = run.finalState();
        } catch (const std::exception& err) {
            out.errors.push_back(where + ": report: " + err.what());
        }
        for (const auto& err : e->errors()) out.errors.push_back(err);
    } catch (const StepError& err) {
        out.errors.push_back(where + ": " + err.what());
    } catch (const std::exception& err) {
        out.errors.push_back(err.what());
    }
    // A build list that does not load leaves no run: a fresh world stands for it.
    std::optional<engine::World> none;
    if (!e) none.emplace();
    engine::World::Scope reported(e ? e->world() : *none);
    out.world = worldReport();
    return out;
}

json report(const Outcome& outcome, const RunServices& services) {
    json report;
    report["ok"] = outcome.errors.empty();
    report["frames"] = outcome.frames;
    report["time"] = outcome.world["time"];
    report["scene"] = outcome.finalState.value("scene", json(nullptr));
    report["scenes"] = outcome.world["scenes"];
    report["prefs"] = services.saved().all();
    for (const char* channel : {"analytics", "ads", "device", "sounds", "presses"})
        report[channel] = outcome.world[channel];
    report["timeScale"] = outcome.world["timeScale"];
    report["listenerVolume"] = outcome.world["listenerVolume"];
    report["components"] = outcome.finalState.value("components", json::object());
    report["objects"] = outcome.finalState.value("objects", json::object());
    report["snapshots"] = outcome.snapshots;
    report["timeouts"] = outcome.timeouts;
    report["messages"] = services.messages;
    report["errors"] = outcome.errors;
    return report;
}

json failure(const std::string& message) {
    return {{"ok", false}, {"errors", json::array({message})}};
}

}  // namespace

json ScenarioRunner::run(const std::string& scriptFile) {
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(scriptFile, ec)) return failure("script " + scriptFile + ": is a folder, not a file");
    json script;
    try {
        script = engine::SceneLoader::parseFile(scriptFile, scriptFile);
    } catch (const engine::SceneError& e) {
        return failure("script " + scriptFile + ": " + e.problem);
    }
    return runScript(script, scriptFile);
}

json ScenarioRunner::runScript(const json& script, const std::string& file) {
    const std::string where = file.empty() ? "script" : "script " + file;
    ScriptOptions options;
    try {
        options = ScriptOptions::read(script);
    } catch (const ScriptOptions::Refused& problem) {
        return failure(where + ": " + problem.what());
    }

    std::unique_ptr<RunServices> services;
    try {
        services = std::make_unique<RunServices>(options, where);
    } catch (const CannotStart& e) {
        return failure(e.what());
    }
    return report(play(assetsDir_, frameHook_, audio_, options, *services, where), *services);
}

}  // namespace tapkitchen
