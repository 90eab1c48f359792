/*
 * Plays a scenario script on a running engine, frame by frame. start sets the whole-run fields and
 * loads the first scene; steps then passes each step to step, which finds its one action in a
 * table of member functions. Actions that take time go through frames, which counts each frame and
 * then asks the frame hook whether to go on. A hook that has seen enough throws HookEnded, a
 * normal end, while any standard exception ends the steps with a message. An until that times out
 * is only noted, and the steps go on.
 */
#include "app/ScriptRun.h"

#include <cmath>
#include <set>

#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/JsonReader.h"
#include "platform/Time.h"

namespace tapkitchen {

using engine::GameObject;
using nlohmann::json;

namespace {

// The frame hook has seen enough; not a failure.
struct HookEnded {};

// The longest a step may run: an hour of game time, far beyond any level or
// journey, and the frames of an hour at 60 frames a second. More is a slip of
// the keyboard that would hold the run for days.
constexpr int kMostSeconds = 3600;
constexpr int kMostFrames = 216000;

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

// Steps are numbered from 1 in messages, so index 0 is told as "step 1".
std::string describeStep(size_t i, const json& s) {
    return "step " + std::to_string(i + 1) + " " + engine::JsonReader::shortened(s.dump(), 80);
}

// The start's short names for whole-run values, under their field names.
json startFields(const json& start) {
    json statics = json::object();
    for (auto it = start.begin(); it != start.end(); ++it) {
        // The scene is not a field; start reads it separately. So {"scene": 2, "selectedLevel": 3}
        // leaves only GameManager.SelectedLevel = 3 here.
        if (it.key() == "scene") continue;
        if (it.key() == "selectedTable") statics["RestaurantSelectionManager.selectedTable"] = it.value();
        else if (it.key() == "selectedLevel") statics["GameManager.SelectedLevel"] = it.value();
        else statics[it.key()] = it.value();
    }
    return statics;
}

}  // namespace

// The options and the hook are held by reference, so both must outlive this object. scene_ must
// stay declared before dump_, which is built from it.
ScriptRun::ScriptRun(engine::Engine& engine, const ScriptOptions& options, const ScenarioRunner::FrameHook& hook)
    : e_(engine), options_(options), hook_(hook), scene_(engine), dump_(engine, scene_, options.dump) {}

void ScriptRun::start(const json& start) {
    if (!start.is_object()) throw StepError("start must be an object");
    try {
        // The fields are set before the scene loads, so that they are in place when it starts.
        scene_.setFields(startFields(start));
    } catch (const StepError& err) {
        throw StepError(std::string("start: ") + err.what());
    }
    const json scene = start.value("scene", json(0));
    // The range is checked before get<int>, so a number too large for an int gets the same message
    // as a scene that does not exist.
    const engine::Engine::SceneEntry* entry =
        wholeBetween(scene, INT32_MIN, INT32_MAX) ? e_.scene(scene.get<int>()) : nullptr;
    if (!entry) throw StepError("start: there is no scene number " + scene.dump());
    e_.loadSceneNow(*entry);
}

std::optional<std::string> ScriptRun::steps(const json& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        try {
            step(steps[i]);
        } catch (const HookEnded&) {
            // HookEnded is not a std::exception and needs this catch of its own. The remaining
            // steps are skipped and the result is the same as when all ran.
            break;
        } catch (const std::exception& err) {
            return describeStep(i, steps[i]) + ": " + err.what();
        }
    }
    return std::nullopt;
}

const std::map<std::string, ScriptRun::Action>& ScriptRun::actions() {
    // A new action needs an entry here for step to accept its key; any further key it reads must
    // also be among the extras there.
    static const std::map<std::string, Action> all = {
        {"wait", &ScriptRun::waitStep},   {"frames", &ScriptRun::framesStep},   {"tap", &ScriptRun::tapStep},
        {"press", &ScriptRun::pressStep}, {"call", &ScriptRun::callStep},       {"key", &ScriptRun::keyStep},
        {"pointer", &ScriptRun::pointerStep}, {"until", &ScriptRun::untilStep}, {"set", &ScriptRun::setStep},
        {"snapshot", &ScriptRun::snapshotStep}};
    return all;
}

// Every key is looked at before anything runs, so {"tap": "A", "wait": 1} is refused as two
// actions instead of doing just one of them.
void ScriptRun::step(const json& s) {
    if (!s.is_object()) throw StepError("a step is an object such as {\"wait\": 1}");
    static const std::set<std::string> extras = {"args", "timeout", "world", "screen", "objects"};
    std::string action;
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (actions().count(it.key())) {
            if (!action.empty()) throw StepError("a step does one thing; found both " + action + " and " + it.key());
            action = it.key();
        } else if (!extras.count(it.key())) {
            throw StepError("unknown step key \"" + it.key() + "\"");
        }
    }
    if (action.empty()) throw StepError("the step names no action");
    if (s.contains("objects") && action != "snapshot") throw StepError("only a snapshot takes its own objects");
    (this->*actions().at(action))(s, s[action]);
}

// The hook is called after the frame, so it sees the finished state, and the frame on which it
// ends the run is counted.
void ScriptRun::frames(long n) {
    for (long i = 0; i < n; ++i) {
        e_.frame(static_cast<float>(options_.dt));
        ++frames_;
        if (hook_ && !hook_(e_)) throw HookEnded{};
    }
}

// The whole frames that `seconds` of unscaled time take. Counted against the
// script's own frame time: the engine's float frame times add up to just short
// of it, which would cost an extra frame.
long ScriptRun::framesIn(double seconds, const std::string& what) const {
    // Part of a frame counts as a whole one: 0.5 s at a dt of 0.2 is 2.5, so 3 frames. The small
    // subtraction keeps a quotient a hair above 60 from becoming 61, and 0 s still gives 0 frames.
    const double n = std::ceil(seconds / options_.dt - 1e-6);
    // Compared while still a double, since casting one too large for a long is undefined. A small
    // dt reaches this limit before the limit on seconds: 3600 s at 0.01 would be 360000 frames.
    if (n > kMostFrames)
        throw StepError(what + " takes more than " + std::to_string(kMostFrames) + " frames at a frame time of " +
                        json(options_.dt).dump() + " s");
    return static_cast<long>(n);
}

// Looked up at each use and not kept, because a step may have changed the scene since the last
// one.
engine::Camera& ScriptRun::camera() const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) throw StepError("the scene has no active camera to aim with");
    return *cam;
}

// Down and up are fed on separate frames, so the game runs one frame with the pointer held. A tap
// or press therefore takes two frames of game time.
void ScriptRun::pointerAt(const engine::Vec2& screen) {
    engine::Input::feedPointerDown(screen);
    frames(1);
    engine::Input::feedPointerUp(screen);
    frames(1);
}

// If both are given, scene decides and field is not looked at. A malformed condition throws on the
// first check, before until has run a frame.
bool ScriptRun::holds(const json& cond) const {
    if (cond.contains("scene")) {
        const json& s = cond["scene"];
        const auto& cur = e_.currentScene();
        return (s.is_number_integer() && s.get<int>() == cur.number) ||
               (s.is_string() && s.get<std::string>() == cur.name);
    }
    if (cond.contains("field") && cond["field"].is_string() && cond.contains("equals"))
        return scene_.fieldValue(cond["field"].get<std::string>()) == cond["equals"];
    throw StepError("until takes {\"scene\": N} or {\"field\": \"Class.field\", \"equals\": V}");
}

void ScriptRun::waitStep(const json&, const json& v) { frames(framesIn(seconds(v, "wait"), "wait")); }

void ScriptRun::framesStep(const json&, const json& v) {
    if (!v.is_number_integer() || v.get<double>() < 0) throw StepError("frames takes a whole number");
    if (v.get<double>() > kMostFrames) throw StepError("frames takes at most " + std::to_string(kMostFrames));
    frames(v.get<long>());
}

void ScriptRun::tapStep(const json&, const json& v) {
    if (!v.is_string()) throw StepError("tap takes an object path");
    GameObject* o = scene_.object(v.get<std::string>());
    // A collider's centre can lie away from its object's position, so it is the better point to
    // aim at when there is one.
    auto* box = o->getComponent<engine::BoxCollider2D>();
    pointerAt(camera().worldToScreen(box ? box->worldCentre() : o->position()));
}

void ScriptRun::pressStep(const json&, const json& v) {
    if (!v.is_string()) throw StepError("press takes \"Class.field\" or an object path");
    GameObject* o = scene_.object(v.get<std::string>());
    engine::Vec2 at = camera().worldToScreen(o->position());
    // The hit is found and noted before the pointer goes down, because the frames that follow may
    // change the scene and what lies under that point. A press that meets nothing is noted with a
    // null hit.
    GameObject* hit = e_.interfaceHit(at);
    engine::Journal::note("presses", {{"press", v.get<std::string>()},
                                      {"hit", hit ? json(hit->path()) : json(nullptr)}});
    pointerAt(at);
}

void ScriptRun::callStep(const json& s, const json& v) {
    std::string cls, op;
    if (!v.is_string() || v.get<std::string>().find('.') == std::string::npos)
        throw StepError("call takes \"Class.Operation\"");
    // Split at the first dot: "Shop.Buy" gives the class Shop and the operation Buy. The check
    // above guarantees a dot, so the second substr starts within the string.
    cls = v.get<std::string>().substr(0, v.get<std::string>().find('.'));
    op = v.get<std::string>().substr(cls.size() + 1);
    engine::Component* c = scene_.firstComponent(cls);
    if (!c) throw StepError("the scene has no " + cls);
    json args = s.value("args", json::array());
    if (!args.is_array()) throw StepError("args must be a list");
    try {
        engine::ComponentRegistry::call(*c, op, args);
    } catch (const engine::CallError& err) {
        throw StepError(err.what());
    }
}

// Unlike the pointer, the key goes down and up before the same single frame.
void ScriptRun::keyStep(const json&, const json& v) {
    if (v != "back") throw StepError("the only key is \"back\"");
    engine::Input::feedBackDown();
    engine::Input::feedBackUp();
    frames(1);
}

// A screen point goes before a world point; with neither, the pointer stays where it is, so a
// plain "up" releases at the last position. No frame runs here: a script that wants the pointer
// held needs a wait or frames step between down and up.
void ScriptRun::pointerStep(const json& s, const json& v) {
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
}

// The condition is checked before the first frame, so one that already holds costs no time, and
// once more after the last. The default 10 s at 1/60 gives up to 600 frames and 601 checks.
void ScriptRun::untilStep(const json& s, const json& v) {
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
}

void ScriptRun::setStep(const json&, const json& v) { scene_.setFields(v); }

void ScriptRun::snapshotStep(const json& s, const json& v) {
    if (!v.is_string()) throw StepError("snapshot takes a name");
    // A journey through several scenes names the objects of each snapshot's own
    // scene beside it; otherwise the script-wide list is dumped.
    json snap = dump_.state(s.contains("objects") ? s["objects"] : options_.objects);
    snap["t"] = engine::roundTime(engine::Time::unscaledTime());
    // A later snapshot of the same name replaces the earlier one.
    snapshots_[v.get<std::string>()] = snap;
}

}  // namespace tapkitchen
