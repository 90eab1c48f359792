#include "app/PlayCommand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/ScenarioRunner.h"
#include "core/SoundManager.h"
#include "platform/DesktopDevice.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/MixerAudioOutput.h"
#include "platform/Random.h"
#include "platform/SqliteSavedValues.h"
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
        if (!advertHasPress_ && !renderer_.upright()) engine::Input::feedPointerDown(event.at);
        break;
    case Kind::PointerUp:
        if (advertHasPress_) {
            if (adverts_.pointerUp(event.at)) answerClose();
        } else {
            engine::Input::feedPointerUp(event.at);
        }
        advertHasPress_ = false;
        break;
    case Kind::PointerMove:
        if (!advertHasPress_ && !adverts_.covering()) engine::Input::feedPointerMove(event.at);
        break;
    case Kind::BackDown:
        advertHasBack_ = adverts_.backDown();
        if (!advertHasBack_) engine::Input::feedBackDown();
        break;
    case Kind::BackUp:
        if (advertHasBack_) {
            if (adverts_.backUp()) answerClose();
        } else {
            engine::Input::feedBackUp();
        }
        advertHasBack_ = false;
        break;
    case Kind::Away:
        away_ = true;
        hear(false);
        break;
    case Kind::Back:
        away_ = false;
        hear(playing());
        break;
    case Kind::Quit:
        break;
    }
}

void PlayLoop::advance(float frameTime) {
    if (away_) return;
    adverts_.advance(frameTime);
    if (playing()) engine_.frame(frameTime);
    hear(playing());  // the frame may have put an advert up
}

bool PlayLoop::draw(bool exposed) {
    auto over = [this] { adverts_.draw(); };
    if (exposed) {
        renderer_.drawFrame(engine_);
        over();
        return true;
    }
    return !away_ && renderer_.drawFrameIfChanged(engine_, over);
}

// Closing an advert clicks like every button of the game.
void PlayLoop::answerClose() {
    const engine::World::Scope here(engine_.world());
    SoundManager::ButtonSoundOnCurrent();
}

// Paused rather than muted, so the music goes on from where it was.
void PlayLoop::hear(bool heard) {
    if (heard == heard_) return;
    heard_ = heard;
    if (auto* out = engine::AudioOutput::current()) out->setPaused(!heard);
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
    return "tapkitchen-data";  // no home: beside where the game was started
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

// The game in its window with the real services, a turn of the loop at a time:
// the desktop turns it as fast as the display shows frames, the browser once
// for each frame it paints.
class WindowPlay {
public:
    WindowPlay(const std::string& assetsDir, const PlayOptions& options, std::ostream& err)
        // The saved game first: a second copy stops before it opens a window.
        : problems_(err), dataDir_(playerDataDir(options.dataDir)), saved_(openSaved()),
          store_(dynamic_cast<engine::SqliteSavedValues*>(saved_.get())), window_(openWindow(std::nullopt)),
          sound_(engine::MixerAudioOutput::open(assetsDir, [this](const std::string& m) { problems_.say(m); })),
          analytics_(dataDir_ / "analytics.jsonl"),
          adverts_(window_->renderer()), engine_(assetsDir, {saved_.get(), &adverts_, &analytics_, &device_}),
          loop_(engine_, adverts_, window_->renderer()) {
        engine::AudioOutput::setCurrent(sound_.get());
        // A new kitchen every time the game is opened.
        engine::Random::seed(std::random_device{}());
        engine_.loadSceneNow(sceneNumbered(engine_, 0));
    }

    // False once the player has closed the game.
    bool turn() {
        for (const WindowEvent& event : window_->events()) {
            if (event.kind == WindowEvent::Kind::Quit) return false;
            loop_.handle(event);
        }
        // Nothing moves while the window is away; uncovered, it shows the game as it was.
        if (loop_.resting()) {
            if (loop_.draw(window_->exposed())) window_->present(window_->renderer().changedParts());
            return true;
        }
        loop_.advance(window_->frameTime());
        problems_.sayErrors(engine_);
        for (const std::string& problem : window_->renderer().problems()) problems_.say(problem);
        problems_.say(analytics_.problem());
        if (store_) problems_.say(store_->problem());
        if (loop_.draw(window_->exposed())) window_->present(window_->renderer().changedParts());
        else window_->skipFrame();
        // Nobody reads the journal in a window; it would only grow.
        engine::Journal::clear();
        return !device_.quitRequested();
    }
    bool resting() const { return loop_.resting(); }
    engine::SdlWindow& window() { return *window_; }

private:
    std::unique_ptr<engine::SavedValues> openSaved() {
        std::string message;
        auto saved = engine::SqliteSavedValues::open(dataDir_.string(), message);
        if (!saved) throw CannotPlay(message);
        problems_.say(message);
        return saved;
    }

    Problems problems_;
    fs::path dataDir_;
    std::unique_ptr<engine::SavedValues> saved_;
    engine::SqliteSavedValues* store_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::MixerAudioOutput> sound_;
    engine::JsonLinesAnalytics analytics_;
    engine::WindowAdverts adverts_;
    engine::DesktopDevice device_;
    engine::Engine engine_;
    PlayLoop loop_;
};

#ifdef __EMSCRIPTEN__
// The browser owns the loop: the game lives as long as the page.
int playForReal(const std::string& assetsDir, const PlayOptions& options, std::ostream& err) {
    auto* game = new WindowPlay(assetsDir, options, err);
    emscripten_set_main_loop_arg(
        [](void* playing) {
            if (static_cast<WindowPlay*>(playing)->turn()) return;
            // Leaving is the page's to do: it steps back past the game.
            emscripten_cancel_main_loop();
            EM_ASM(Module.leave());
        },
        game, 0, false);
    return 0;
}
#else
int playForReal(const std::string& assetsDir, const PlayOptions& options, std::ostream& err) {
    WindowPlay game(assetsDir, options, err);
    while (game.turn())
        if (game.resting()) game.window().waitForEvents();
    return 0;
}
#endif

json readScript(const std::string& file) {
    std::error_code ec;
    std::ifstream in(file);
    if (fs::is_directory(file, ec) || !in) throw CannotPlay("script " + file + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    json script = json::parse(text.str(), nullptr, false);
    if (script.is_discarded() || !script.is_object())
        throw CannotPlay("script " + file + ": not a JSON object {\"steps\": [...]}");
    if (script.contains("steps") && !script["steps"].is_array()) throw CannotPlay("script " + file + ": steps must be a list");
    return script;
}

int capture(const std::string& assetsDir, const PlayOptions& options, std::ostream& err) {
    json script = readScript(options.script);
    if (!(options.captureAt >= 0)) throw CannotPlay("--capture-at takes the seconds into the run, 0 or more");
    if (options.dt) script["dt"] = *options.dt;
    // However short the script, the run lasts until the moment.
    script["steps"].push_back({{"wait", options.captureAt}});

    auto window = openWindow(engine::Vec2{1280, 720});
    engine::WindowAdverts::keepBannerStrip(window->renderer());
    bool captured = false, closed = false, exposed = false;
    std::string why;
    ScenarioRunner runner(assetsDir);
    auto readEvents = [&] {
        for (const WindowEvent& event : window->events()) closed |= event.kind == WindowEvent::Kind::Quit;
        exposed |= window->exposed();
    };
    runner.setFrameHook([&](const engine::Engine& world) {
        // A capture takes no input; only closing the window stops it. While the
        // window is put away the run waits, as play does.
        readEvents();
        while (!closed && window->away()) {
            window->waitForEvents();
            readEvents();
        }
        if (closed) return false;
        // Drawn as play draws: only what changed, the whole frame once uncovered.
        engine::Renderer& renderer = window->renderer();
        auto banner = [&] { engine::WindowAdverts::drawBanner(renderer); };
        bool drawn = exposed;
        if (exposed) {
            renderer.drawFrame(world);
            banner();
        } else {
            drawn = renderer.drawFrameIfChanged(world, banner);
        }
        exposed = false;
        const bool now = engine::Time::unscaledReached(options.captureAt);
        if (now) captured = window->capture(options.output, why);
        if (drawn) window->present(renderer.changedParts());
        else window->skipFrame();
        return !now;
    });
    const json report = runner.runScript(script, options.script);
    for (const auto& e : report["errors"]) err << "tapkitchen play: " << e.get<std::string>() << '\n';
    if (closed) throw CannotPlay("the window was closed before the capture");
    if (!why.empty()) throw CannotPlay("cannot write " + options.output + ": " + why);
    if (!captured) throw CannotPlay("the run ended before " + json(options.captureAt).dump() + " s");
    return report["ok"] == true ? 0 : 1;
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
