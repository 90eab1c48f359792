#include "app/ScenarioRunner.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/AudioListener.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/HeadlessDevice.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/JsonReader.h"
#include "platform/JsonWriter.h"
#include "platform/LocalAdverts.h"
#include "platform/Random.h"
#include "platform/SceneError.h"
#include "platform/SceneLoader.h"
#include "platform/SqliteSavedValues.h"
#include "platform/StaticFields.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace tapkitchen {

using engine::Engine;
using engine::GameObject;
using nlohmann::json;

namespace {

// A step that cannot run.
struct StepError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The frame hook has seen enough; not a failure.
struct HookEnded {};

// The longest a step may run: an hour of game time, far beyond any level or
// journey, and the frames of an hour at 60 frames a second. More is a slip of
// the keyboard that would hold the run for days.
constexpr int kMostSeconds = 3600;
constexpr int kMostFrames = 216000;

// A whole number from lo to hi, compared as a double: a cast of one that does
// not fit is undefined.
bool wholeBetween(const json& v, double lo, double hi) {
    return v.is_number_integer() && v.get<double>() >= lo && v.get<double>() <= hi;
}

// [x, y] of numbers that fit the floats of a position.
engine::Vec2 point(const json& p, const std::string& what) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        throw StepError(what + " takes [x, y]");
    for (const json& x : p)
        if (!engine::JsonReader::fitsFloat(x)) throw StepError(what + " takes [x, y]: " + x.dump() + " is out of range");
    return {p[0].get<float>(), p[1].get<float>()};
}

// A number of seconds a step runs for.
double seconds(const json& v, const std::string& what) {
    if (!v.is_number() || v.get<double>() < 0) throw StepError(what + " takes a number of seconds");
    if (v.get<double>() > kMostSeconds)
        throw StepError(what + " takes at most " + std::to_string(kMostSeconds) + " seconds");
    return v.get<double>();
}

// A temporary data directory for a run that brings its own saved values.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tapkitchen-run-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw StepError("cannot make a temporary data directory");
        path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

class Run {
public:
    Run(Engine& engine, const json& script, const ScenarioRunner::FrameHook& hook)
        : e_(engine), script_(script), hook_(hook) {
        dt_ = script.value("dt", 1.0 / 60.0);
    }

    void frames(long n) {
        for (long i = 0; i < n; ++i) {
            e_.frame(static_cast<float>(dt_));
            ++frames_;
            if (hook_ && !hook_(e_)) throw HookEnded{};
        }
    }

    // The whole frames that `seconds` of unscaled time take. Counted against the
    // script's own frame time: the engine's float frame times add up to just short
    // of it, which would cost an extra frame.
    long framesIn(double seconds, const std::string& what) const {
        const double n = std::ceil(seconds / dt_ - 1e-6);
        if (n > kMostFrames)
            throw StepError(what + " takes more than " + std::to_string(kMostFrames) + " frames at a frame time of " +
                            json(dt_).dump() + " s");
        return static_cast<long>(n);
    }

    // "Class.field" → the class and field, when Class is a component class or a static.
    static bool splitClassField(const std::string& text, std::string& cls, std::string& fieldName) {
        size_t dot = text.find('.');
        if (dot == std::string::npos) return false;
        cls = text.substr(0, dot);
        fieldName = text.substr(dot + 1);
        return engine::ComponentRegistry::find(cls) || engine::StaticFields::find(cls);
    }

    engine::Component* firstComponent(const std::string& cls) const {
        for (bool inactive : {false, true})
            for (GameObject* r : e_.roots()) {
                std::vector<GameObject*> stack{r};
                while (!stack.empty()) {
                    GameObject* o = stack.front();
                    stack.erase(stack.begin());
                    if (inactive || o->activeInHierarchy())
                        for (const auto& c : o->components())
                            if (c->typeName() == cls) return c.get();
                    for (const auto& ch : o->children()) stack.push_back(ch.get());
                }
            }
        return nullptr;
    }

    // A class's fields for the whole run together with those of its first component in
    // the scene, when it has both (the main menu's buttons beside its static flags).
    json fieldsOf(const std::string& cls) const {
        const auto* statics = engine::StaticFields::find(cls);
        engine::Component* c = firstComponent(cls);
        if (!statics && !c) throw StepError("the scene has no " + cls);
        json all = c ? engine::JsonWriter::dump(*c) : json::object();
        if (statics) {
            engine::JsonWriter w;
            (*statics)(w);
            all.update(w.result());
        }
        return all;
    }

    json fieldValue(const std::string& text) const {
        std::string cls, f;
        if (!splitClassField(text, cls, f)) throw StepError("\"" + text + "\" does not name a Class.field");
        json all = fieldsOf(cls);
        if (!all.contains(f)) throw StepError(cls + " has no field \"" + f + "\"");
        return all[f];
    }

    // An object named by its path or by "Class.field".
    GameObject* object(const std::string& text) const {
        if (GameObject* o = e_.find(text)) return o;
        std::string cls, f;
        if (splitClassField(text, cls, f)) {
            json v = fieldValue(text);
            if (!v.is_string()) throw StepError(text + " does not refer to an object");
            if (GameObject* o = e_.find(v.get<std::string>())) return o;
            throw StepError(text + " refers to " + v.dump() + ", which is not in the scene");
        }
        throw StepError("no object at the path \"" + text + "\"");
    }

    engine::Camera& camera() const {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) throw StepError("the scene has no active camera to aim with");
        return *cam;
    }

    void pointerAt(const engine::Vec2& screen) {
        engine::Input::feedPointerDown(screen);
        frames(1);
        engine::Input::feedPointerUp(screen);
        frames(1);
    }

    static bool hasStatic(const engine::StaticFields::Fields& statics, const std::string& field) {
        engine::JsonWriter w;
        statics(w);
        return w.result().contains(field);
    }

    void setFields(const json& values) {
        if (!values.is_object()) throw StepError("set takes {\"Class.field\": value, ...}");
        for (auto it = values.begin(); it != values.end(); ++it) {
            std::string cls, f;
            if (!splitClassField(it.key(), cls, f)) throw StepError("\"" + it.key() + "\" does not name a Class.field");
            json one = json::object({{f, it.value()}});
            auto apply = [&](const std::function<void(engine::FieldVisitor&)>& fields) {
                for (auto pass : {engine::JsonReader::Pass::Values, engine::JsonReader::Pass::References}) {
                    engine::JsonReader r("set " + it.key(), pass);
                    r.resolver = [this](const json& v, std::string& why) -> GameObject* {
                        GameObject* o = v.is_string() ? e_.find(v.get<std::string>()) : nullptr;
                        if (!o) why = "no object at " + v.dump();
                        return o;
                    };
                    r.read(one, "", fields);
                }
            };
            try {
                if (auto* s = engine::StaticFields::find(cls); s && hasStatic(*s, f)) {
                    apply(*s);
                } else {
                    engine::Component* c = firstComponent(cls);
                    if (!c) throw StepError("the scene has no " + cls);
                    apply([c](engine::FieldVisitor& v) { c->reflect(v); });
                }
            } catch (const engine::SceneError& err) {
                throw StepError(err.problem);
            }
        }
    }

    bool holds(const json& cond) const {
        if (cond.contains("scene")) {
            const json& s = cond["scene"];
            const auto& cur = e_.currentScene();
            return (s.is_number_integer() && s.get<int>() == cur.number) ||
                   (s.is_string() && s.get<std::string>() == cur.name);
        }
        if (cond.contains("field") && cond["field"].is_string() && cond.contains("equals"))
            return fieldValue(cond["field"].get<std::string>()) == cond["equals"];
        throw StepError("until takes {\"scene\": N} or {\"field\": \"Class.field\", \"equals\": V}");
    }

    void step(const json& s) {
        if (!s.is_object()) throw StepError("a step is an object such as {\"wait\": 1}");
        static const std::set<std::string> actions = {"wait", "frames", "tap", "press", "call", "key",
                                                      "pointer", "until", "set", "snapshot"};
        static const std::set<std::string> extras = {"args", "timeout", "world", "screen", "objects"};
        std::string action;
        for (auto it = s.begin(); it != s.end(); ++it) {
            if (actions.count(it.key())) {
                if (!action.empty()) throw StepError("a step does one thing; found both " + action + " and " + it.key());
                action = it.key();
            } else if (!extras.count(it.key())) {
                throw StepError("unknown step key \"" + it.key() + "\"");
            }
        }
        if (action.empty()) throw StepError("the step names no action");
        if (s.contains("objects") && action != "snapshot") throw StepError("only a snapshot takes its own objects");
        const json& v = s[action];
        if (action == "wait") {
            frames(framesIn(seconds(v, "wait"), "wait"));
        } else if (action == "frames") {
            if (!v.is_number_integer() || v.get<double>() < 0) throw StepError("frames takes a whole number");
            if (v.get<double>() > kMostFrames) throw StepError("frames takes at most " + std::to_string(kMostFrames));
            frames(v.get<long>());
        } else if (action == "tap") {
            if (!v.is_string()) throw StepError("tap takes an object path");
            GameObject* o = object(v.get<std::string>());
            auto* box = o->getComponent<engine::BoxCollider2D>();
            pointerAt(camera().worldToScreen(box ? box->worldCentre() : o->position()));
        } else if (action == "press") {
            if (!v.is_string()) throw StepError("press takes \"Class.field\" or an object path");
            GameObject* o = object(v.get<std::string>());
            engine::Vec2 at = camera().worldToScreen(o->position());
            GameObject* hit = e_.interfaceHit(at);
            engine::Journal::note("presses", {{"press", v.get<std::string>()},
                                              {"hit", hit ? json(hit->path()) : json(nullptr)}});
            pointerAt(at);
        } else if (action == "call") {
            std::string cls, op;
            if (!v.is_string() || v.get<std::string>().find('.') == std::string::npos)
                throw StepError("call takes \"Class.Operation\"");
            cls = v.get<std::string>().substr(0, v.get<std::string>().find('.'));
            op = v.get<std::string>().substr(cls.size() + 1);
            engine::Component* c = firstComponent(cls);
            if (!c) throw StepError("the scene has no " + cls);
            json args = s.value("args", json::array());
            if (!args.is_array()) throw StepError("args must be a list");
            try {
                engine::ComponentRegistry::call(*c, op, args);
            } catch (const engine::CallError& err) {
                throw StepError(err.what());
            }
        } else if (action == "key") {
            if (v != "back") throw StepError("the only key is \"back\"");
            engine::Input::feedBackDown();
            engine::Input::feedBackUp();
            frames(1);
        } else if (action == "pointer") {
            engine::Vec2 at;
            if (s.contains("screen")) {
                at = point(s["screen"], "screen");
            } else if (s.contains("world")) {
                const engine::Vec2 w = point(s["world"], "world");
                at = camera().worldToScreen({w.x, w.y, 0});
            } else {
                at = engine::Input::pointerPosition();
            }
            if (v == "down") engine::Input::feedPointerDown(at);
            else if (v == "up") engine::Input::feedPointerUp(at);
            else throw StepError("pointer takes \"down\" or \"up\"");
        } else if (action == "until") {
            if (!v.is_object()) throw StepError("until takes a condition object");
            const double timeout = s.contains("timeout") ? seconds(s["timeout"], "timeout") : 10.0;
            long left = framesIn(timeout, "timeout");
            while (!holds(v)) {
                if (left-- <= 0) {
                    timeouts_.push_back("until " + v.dump() + ": still not true after " + json(timeout).dump() + " s");
                    break;
                }
                frames(1);
            }
        } else if (action == "set") {
            setFields(v);
        } else if (action == "snapshot") {
            if (!v.is_string()) throw StepError("snapshot takes a name");
            // A journey through several scenes names the objects of each snapshot's own
            // scene beside it; otherwise the script-wide list is dumped.
            json snap = state(s.contains("objects") ? s["objects"] : script_.value("objects", json::array()));
            snap["t"] = engine::roundTime(engine::Time::unscaledTime());
            snapshots_[v.get<std::string>()] = snap;
        }
    }

    json dumpObject(GameObject& o) const {
        json comps = json::object();
        for (const auto& c : o.components()) {
            std::string key(c->typeName());
            for (int n = 2; comps.contains(key); ++n) key = std::string(c->typeName()) + "#" + std::to_string(n);
            json f = engine::JsonWriter::dump(*c);
            f["enabled"] = c->enabled();
            comps[key] = f;
        }
        engine::Vec3 p = o.position();
        return {{"path", o.path()},
                {"active", o.activeSelf()},
                {"activeInHierarchy", o.activeInHierarchy()},
                {"position", {engine::JsonWriter::number(p.x), engine::JsonWriter::number(p.y), engine::JsonWriter::number(p.z)}},
                {"components", comps}};
    }

    json state(const json& objects) const {
        json out;
        const auto& cur = e_.currentScene();
        out["scene"] = cur.number >= 0 ? json(cur.number) : json(cur.name);
        out["prefs"] = e_.saved().all();
        json comps = json::object();
        for (const auto& [name, fields] : engine::StaticFields::all()) {
            engine::JsonWriter w;
            fields(w);
            comps[name] = json::array({w.result()});
        }
        for (const auto& cls : script_.value("dump", json::array())) {
            if (!cls.is_string()) throw StepError("dump lists class names");
            std::string name = cls.get<std::string>();
            if (engine::StaticFields::find(name)) continue;
            if (!engine::ComponentRegistry::find(name)) throw StepError("dump: there is no component class " + name);
            json list = json::array();
            for (GameObject* r : e_.roots())
                for (auto* c : r->getComponentsInChildren<engine::Component>(true)) {
                    if (c->typeName() != name) continue;
                    json f = engine::JsonWriter::dump(*c);
                    f["object"] = c->gameObject().path();
                    f["active"] = c->isActiveAndEnabled();
                    list.push_back(f);
                }
            comps[name] = list;
        }
        out["components"] = comps;
        json objs = json::object();
        if (!objects.is_array()) throw StepError("objects lists paths or Class.field names");
        for (const auto& name : objects) {
            if (!name.is_string()) throw StepError("objects lists paths or Class.field names");
            objs[name.get<std::string>()] = dumpObject(*object(name.get<std::string>()));
        }
        out["objects"] = objs;
        return out;
    }

    long frameCount() const { return frames_; }
    std::vector<std::string> timeouts_;
    json snapshots_ = json::object();

private:
    Engine& e_;
    const json& script_;
    const ScenarioRunner::FrameHook& hook_;
    double dt_;
    long frames_ = 0;
};

std::string describeStep(size_t i, const json& s) {
    return "step " + std::to_string(i + 1) + " " + engine::JsonReader::shortened(s.dump(), 80);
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
    auto refuse = [&where](const std::string& problem) { return failure(where + ": " + problem); };
    if (!script.is_object()) return refuse("expected an object {\"steps\": [...]}");
    static const std::set<std::string> keys = {"seed", "dt", "prefs", "data-dir", "network", "ads",
                                               "start", "steps", "dump", "objects", "comment"};
    for (auto it = script.begin(); it != script.end(); ++it)
        if (!keys.count(it.key())) return refuse("unknown key \"" + it.key() + "\"");
    // A seed is 32 bits, read either way round.
    if (script.contains("seed") && !wholeBetween(script["seed"], INT32_MIN, UINT32_MAX))
        return refuse("seed must be a whole number from -2147483648 to 4294967295");
    if (script.contains("dt") && (!script["dt"].is_number() || script["dt"].get<double>() <= 0 || script["dt"].get<double>() > 1))
        return refuse("dt must be a frame time in seconds, above 0 and at most 1");
    if (script.contains("steps") && !script["steps"].is_array()) return refuse("steps must be a list");
    const json prefs = script.value("prefs", json::object());
    if (!prefs.is_object()) return refuse("prefs must be {\"Key\": number}");
    for (auto it = prefs.begin(); it != prefs.end(); ++it)
        if (!wholeBetween(it.value(), INT32_MIN, INT32_MAX))
            return refuse("prefs \"" + it.key() + "\" must be a whole number from -2147483648 to 2147483647");

    engine::LocalAdverts::Readiness readiness;
    if (script.contains("ads")) {
        const json& ads = script["ads"];
        if (!ads.is_object()) return refuse("ads must be an object");
        for (const char* flag : {"banner", "interstitial"})
            if (ads.contains(flag) && !ads[flag].is_boolean())
                return refuse("ads." + std::string(flag) + " must be true or false");
        readiness.banner = ads.value("banner", true);
        readiness.interstitial = ads.value("interstitial", true);
        const json r = ads.value("rewarded", json("success"));
        if (r == "success") readiness.rewarded = engine::LocalAdverts::Readiness::Rewarded::Success;
        else if (r == "fail") readiness.rewarded = engine::LocalAdverts::Readiness::Rewarded::Fail;
        else if (r == "closed") readiness.rewarded = engine::LocalAdverts::Readiness::Rewarded::Closed;
        else return refuse("ads.rewarded is \"success\", \"fail\" or \"closed\"");
    }
    if (script.contains("network") && !script["network"].is_boolean()) return refuse("network must be true or false");

    std::unique_ptr<TempDir> temp;
    std::string dataDir;
    if (script.contains("data-dir")) {
        if (!script["data-dir"].is_string()) return refuse("data-dir must be a directory path");
        dataDir = script["data-dir"].get<std::string>();
    } else {
        try {
            temp = std::make_unique<TempDir>();
        } catch (const std::exception& e) {
            return refuse(e.what());
        }
        dataDir = temp->path.string();
    }
    std::vector<std::string> errors;
    std::vector<std::string> messages;  // what a player would be told, which does not stop the run
    std::string storeMessage;
    std::unique_ptr<engine::SavedValues> saved = engine::SqliteSavedValues::open(dataDir, storeMessage);
    if (!saved) return failure(storeMessage);  // another game holds this data-dir
    if (!storeMessage.empty()) messages.push_back(storeMessage);
    for (auto it = prefs.begin(); it != prefs.end(); ++it) saved->write(it.key(), it.value().get<int32_t>());
    engine::LocalAdverts adverts(readiness);
    engine::JsonLinesAnalytics analytics(std::filesystem::path(dataDir) / "analytics.jsonl");
    engine::HeadlessDevice device(script.value("network", true));
    if (!analytics.problem().empty()) messages.push_back(analytics.problem());

    json report;
    bool ok = true;
    long frameCount = 0;
    json snapshots = json::object();
    std::vector<std::string> timeouts;
    json finalState = json::object();
    std::unique_ptr<Engine> e;  // a fresh run, kept until its world is reported
    try {
        e = std::make_unique<Engine>(assetsDir_, engine::Services{saved.get(), &adverts, &analytics, &device});
        engine::Random::seed(static_cast<uint32_t>(script.value("seed", 1LL)));
        engine::AudioOutput::setCurrent(audio_);
        Run run(*e, script, frameHook_);
        json start = script.value("start", json::object());
        if (!start.is_object()) throw StepError("start must be an object");
        json statics = json::object();
        for (auto it = start.begin(); it != start.end(); ++it) {
            if (it.key() == "scene") continue;
            if (it.key() == "selectedTable") statics["RestaurantSelectionManager.selectedTable"] = it.value();
            else if (it.key() == "selectedLevel") statics["GameManager.SelectedLevel"] = it.value();
            else statics[it.key()] = it.value();
        }
        try {
            run.setFields(statics);
        } catch (const StepError& err) {
            throw StepError(std::string("start: ") + err.what());
        }
        const json scene = start.value("scene", json(0));
        const Engine::SceneEntry* entry = wholeBetween(scene, INT32_MIN, INT32_MAX) ? e->scene(scene.get<int>()) : nullptr;
        if (!entry) throw StepError("start: there is no scene number " + scene.dump());
        e->loadSceneNow(*entry);
        const json steps = script.value("steps", json::array());
        for (size_t i = 0; i < steps.size(); ++i) {
            try {
                run.step(steps[i]);
            } catch (const HookEnded&) {
                break;
            } catch (const std::exception& err) {
                errors.push_back(where + ": " + describeStep(i, steps[i]) + ": " + err.what());
                ok = false;
                break;
            }
        }
        frameCount = run.frameCount();
        snapshots = run.snapshots_;
        timeouts = run.timeouts_;
        try {
            finalState = run.state(script.value("objects", json::array()));
        } catch (const std::exception& err) {
            errors.push_back(where + ": report: " + err.what());
            ok = false;
        }
        for (const auto& err : e->errors()) {
            errors.push_back(err);
            ok = false;
        }
    } catch (const StepError& err) {
        errors.push_back(where + ": " + err.what());
        ok = false;
    } catch (const std::exception& err) {
        errors.push_back(err.what());
        ok = false;
    }

    {
        // A build list that does not load leaves no run: a fresh world stands for it.
        std::optional<engine::World> none;
        if (!e) none.emplace();
        engine::World::Scope reported(e ? e->world() : *none);
        report["time"] = engine::roundTime(engine::Time::unscaledTime());
        for (const char* channel : {"scenes", "analytics", "ads", "device", "sounds", "presses"})
            report[channel] = engine::Journal::channel(channel);
        report["timeScale"] = engine::JsonWriter::number(engine::Time::timeScale());
        report["listenerVolume"] = engine::JsonWriter::number(engine::AudioListener::volume());
    }
    e.reset();  // the run ends before its saved values are read: leaving a scene may save
    report["ok"] = ok;
    report["frames"] = frameCount;
    report["scene"] = finalState.value("scene", json(nullptr));
    report["prefs"] = saved->all();
    report["components"] = finalState.value("components", json::object());
    report["objects"] = finalState.value("objects", json::object());
    report["snapshots"] = snapshots;
    report["timeouts"] = timeouts;
    report["messages"] = messages;
    report["errors"] = errors;
    return report;
}

}  // namespace tapkitchen
