#include "app/PlayCommand.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/AudioListener.h"
#include "platform/DesktopDevice.h"
#include "platform/HeadlessDevice.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/JsonReader.h"
#include "platform/LocalAdverts.h"
#include "platform/Random.h"
#include "platform/SceneError.h"
#include "platform/SqliteSavedValues.h"
#include "platform/StaticFields.h"
#include "platform/Time.h"

namespace tapkitchen {

namespace fs = std::filesystem;
using engine::WindowEvent;
using nlohmann::json;

void PlayLoop::handle(const WindowEvent& event) {
    using Kind = WindowEvent::Kind;
    switch (event.kind) {
    case Kind::PointerDown:
        advertHasPress_ = adverts_.pointerDown(event.at);
        if (!advertHasPress_) engine::Input::feedPointerDown(event.at);
        break;
    case Kind::PointerUp:
        if (advertHasPress_) adverts_.pointerUp(event.at);
        else engine::Input::feedPointerUp(event.at);
        advertHasPress_ = false;
        break;
    case Kind::PointerMove:
        if (!advertHasPress_ && !adverts_.covering()) engine::Input::feedPointerMove(event.at);
        break;
    case Kind::BackDown:
        if (!adverts_.covering()) engine::Input::feedBackDown();
        break;
    case Kind::BackUp:
        if (!adverts_.covering()) engine::Input::feedBackUp();
        break;
    case Kind::Quit:
        break;
    }
}

void PlayLoop::advance(float frameTime) {
    adverts_.advance(frameTime);
    if (!adverts_.covering()) engine_.frame(frameTime);
}

namespace {

// Thrown for anything that stops play before it starts; the message is the one line the player reads.
struct CannotPlay : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::unique_ptr<engine::SdlWindow> openWindow(std::optional<engine::Vec2> size) {
    std::string why;
    auto window = engine::SdlWindow::open(size, why);
    if (!window)
        throw CannotPlay(why + "; without a window use tapkitchen run, screenshot, autoplay or validate");
    return window;
}

const engine::Engine::SceneEntry& sceneNumbered(const engine::Engine& e, int number) {
    const engine::Engine::SceneEntry* entry = e.scene(number);
    if (!entry) throw CannotPlay("there is no scene number " + std::to_string(number));
    return *entry;
}

fs::path playerDataDir(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return fs::path(xdg) / "tapkitchen";
    if (const char* home = std::getenv("HOME"); home && home[0]) return fs::path(home) / ".local/share/tapkitchen";
    return "tapkitchen-data";
}

// Says each new problem once: play goes on, the player should know.
class Problems {
public:
    explicit Problems(std::ostream& err) : err_(err) {}
    void say(const std::string& problem) {
        if (!problem.empty() && said_.insert(problem).second) err_ << "tapkitchen: " << problem << '\n';
    }
    void sayErrors(const engine::Engine& e) {
        for (; errorsSaid_ < e.errors().size(); ++errorsSaid_) err_ << "tapkitchen: " << e.errors()[errorsSaid_] << '\n';
    }

private:
    std::ostream& err_;
    std::set<std::string> said_;
    size_t errorsSaid_ = 0;
};

int playForReal(const std::string& assetsDir, const PlayOptions& options, std::ostream& err) {
    auto window = openWindow(std::nullopt);
    Problems problems(err);
    const fs::path dataDir = playerDataDir(options.dataDir);
    std::string message;
    std::unique_ptr<engine::SavedValues> saved = engine::SqliteSavedValues::open(dataDir.string(), message);
    problems.say(message);
    auto* store = dynamic_cast<engine::SqliteSavedValues*>(saved.get());
    engine::JsonLinesAnalytics analytics(dataDir / "analytics.jsonl");
    engine::WindowAdverts adverts;
    engine::DesktopDevice device;
    // A new kitchen every time the game is opened.
    engine::Random::seed(std::random_device{}());

    engine::Engine e(assetsDir, {saved.get(), &adverts, &analytics, &device});
    e.loadSceneNow(sceneNumbered(e, 0));
    PlayLoop loop(e, adverts);
    while (!device.quitRequested()) {
        for (const WindowEvent& event : window->events()) {
            if (event.kind == WindowEvent::Kind::Quit) return 0;
            loop.handle(event);
        }
        loop.advance(window->frameTime());
        problems.sayErrors(e);
        problems.say(analytics.problem());
        if (store) problems.say(store->problem());
        window->renderer().drawFrame(e);
        adverts.draw(window->renderer());
        window->present();
        // Nobody reads the journal in a window; it would only grow.
        engine::Journal::clear();
    }
    return 0;
}

// A folder of its own for the saved values and analytics of a capture.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "tapkitchen-capture-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw CannotPlay("cannot make a temporary data directory");
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

json readScript(const std::string& file) {
    std::ifstream in(file);
    if (!in || fs::is_directory(file)) throw CannotPlay("script " + file + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    json script;
    try {
        script = json::parse(text.str());
    } catch (const json::parse_error& e) {
        throw CannotPlay("script " + file + ": not valid JSON: " + e.what());
    }
    auto refuse = [&](const std::string& problem) { throw CannotPlay("script " + file + ": " + problem); };
    if (!script.is_object()) refuse("expected an object");
    // Only these shape the picture; dump and objects only shape a report.
    static const std::set<std::string> played = {"seed", "dt", "prefs", "start", "dump", "objects", "comment"};
    for (auto it = script.begin(); it != script.end(); ++it)
        if (!played.count(it.key()) && !(it.key() == "steps" && it.value() == json::array()))
            refuse("a capture plays only seed, dt, prefs and start, not \"" + it.key() + "\"");
    if (script.contains("seed") && !script["seed"].is_number_integer()) refuse("seed must be a whole number");
    if (script.contains("dt") && !script["dt"].is_number()) refuse("dt must be a frame time in seconds");
    if (script.contains("prefs") && !script["prefs"].is_object()) refuse("prefs must be {\"Key\": number}");
    const json prefs = script.value("prefs", json::object());
    for (auto it = prefs.begin(); it != prefs.end(); ++it)
        if (!it.value().is_number_integer()) refuse("prefs \"" + it.key() + "\" must be a whole number");
    if (script.contains("start") && !script["start"].is_object()) refuse("start must be an object");
    if (script.contains("start") && script["start"].contains("scene") && !script["start"]["scene"].is_number_integer())
        refuse("start.scene must be a scene number");
    return script;
}

// "selectedTable", "selectedLevel" or "Class.field" of a process-wide value, set before the first scene loads.
void setStart(const std::string& key, const json& value) {
    const std::string name = key == "selectedTable"   ? "RestaurantSelectionManager.selectedTable"
                             : key == "selectedLevel" ? "GameManager.SelectedLevel"
                                                      : key;
    const size_t dot = name.find('.');
    const auto* fields = dot == std::string::npos ? nullptr : engine::StaticFields::find(name.substr(0, dot));
    if (!fields) throw CannotPlay("start: \"" + key + "\" names no process-wide value");
    try {
        engine::JsonReader reader("start " + key, engine::JsonReader::Pass::Values);
        reader.read(json::object({{name.substr(dot + 1), value}}), "", *fields);
    } catch (const engine::SceneError& e) {
        throw CannotPlay(std::string("start: ") + e.problem);
    }
}

int capture(const std::string& assetsDir, const PlayOptions& options, std::ostream& err) {
    const json script = readScript(options.script);
    double dt = options.dt.value_or(script.value("dt", 1.0 / 60.0));
    if (!(dt > 0 && dt <= 1)) throw CannotPlay("the frame time must be above 0 and at most 1 second");
    if (!(options.captureAt >= 0)) throw CannotPlay("--capture-at takes seconds from the start, 0 or more");

    engine::Time::reset();
    engine::Input::reset();
    engine::Journal::clear();
    engine::AudioListener::setVolume(1);
    engine::Random::seed(static_cast<uint32_t>(script.value("seed", 1)));
    const json start = script.value("start", json::object());
    for (auto it = start.begin(); it != start.end(); ++it)
        if (it.key() != "scene") setStart(it.key(), it.value());

    auto window = openWindow(engine::Vec2{1280, 720});

    TempDir data;
    std::string message;
    std::unique_ptr<engine::SavedValues> saved = engine::SqliteSavedValues::open(data.path.string(), message);
    const json prefs = script.value("prefs", json::object());
    for (auto it = prefs.begin(); it != prefs.end(); ++it) saved->write(it.key(), it.value().get<int32_t>());
    engine::LocalAdverts adverts;
    engine::JsonLinesAnalytics analytics(data.path / "analytics.jsonl");
    engine::HeadlessDevice device;
    engine::Engine e(assetsDir, {saved.get(), &adverts, &analytics, &device});
    e.loadSceneNow(sceneNumbered(e, start.value("scene", 0)));

    // As a run's wait: the whole frames that many seconds take at this frame time.
    const long frames = static_cast<long>(std::ceil(options.captureAt / dt - 1e-6));
    engine::Renderer& renderer = window->renderer();
    for (long i = 0; i < frames; ++i) {
        // A capture takes no input; only closing the window stops it.
        for (const WindowEvent& event : window->events())
            if (event.kind == WindowEvent::Kind::Quit) throw CannotPlay("the window was closed before the capture");
        e.frame(static_cast<float>(dt));
        renderer.drawFrame(e);
        window->present();
    }
    renderer.drawFrame(e);
    std::string why;
    if (!window->capture(options.output, why)) throw CannotPlay(options.output + ": " + why);
    window->present();
    Problems problems(err);
    problems.sayErrors(e);
    return e.errors().empty() ? 0 : 1;
}

}  // namespace

int play(const std::string& assetsDir, const PlayOptions& options, std::ostream& err) {
    try {
        return options.script.empty() ? playForReal(assetsDir, options, err) : capture(assetsDir, options, err);
    } catch (const std::exception& e) {
        // CannotPlay, and a first scene that does not load.
        err << "tapkitchen play: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace tapkitchen
