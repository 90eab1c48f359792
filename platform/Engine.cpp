/*
 * Runs the game: it reads the build list, loads scenes, owns the root objects and steps their
 * components once per frame. Each frame goes through start hooks, the interface pointer, updates,
 * timed sequences and tweens, and then finishFrame. Destroying an object or asking for a scene
 * during a frame only records the wish; finishFrame deletes the objects and then swaps the scene,
 * so raw component pointers stay usable while hooks run. Errors from game code are collected in a
 * list instead of ending the run.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <functional>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/JsonReader.h"
#include "platform/JsonWriter.h"
#include "platform/SceneError.h"
#include "platform/Time.h"
#include "platform/Tweens.h"

namespace engine {

using nlohmann::json;

Engine::Engine(std::string assetsDir, Services services)
    : assetsDir_(std::move(assetsDir)), services_(services), loader_(assetsDir_) {
    // Engine::get reaches the engine through the world, so the link must exist before any scene
    // code runs.
    world_.engine = this;
    json doc = SceneLoader::parseFile(assetsDir_ + "/build.json", "build.json");
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        throw SceneError("build.json", "/scenes", "expected a list of scenes");
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        const json& s = doc["scenes"][i];
        // Names the faulty entry in the error: the third one is reported as /scenes/2.
        std::string ptr = "/scenes/" + std::to_string(i);
        if (!s.is_object() || !s.contains("number") || !s["number"].is_number_integer() || !s.contains("name") ||
            !s["name"].is_string() || !s.contains("file") || !s["file"].is_string())
            throw SceneError("build.json", ptr, "expected {\"number\": N, \"name\": \"...\", \"file\": \"...\"}");
        buildList_.push_back({s["number"].get<int>(), s["name"].get<std::string>(), s["file"].get<std::string>()});
    }
}

Engine::~Engine() {
    World::Scope here(world_);
    // Every root is marked before the lists are cleared, so no object is deleted while others
    // still wait to be marked.
    for (auto& r : sceneRoots_) r->markDestroyed();
    for (auto& r : persistentRoots_) r->markDestroyed();
    sceneRoots_.clear();
    persistentRoots_.clear();
}

const Engine::SceneEntry* Engine::scene(int number) const {
    // With duplicate numbers the first entry in the list wins.
    for (const auto& s : buildList_)
        if (s.number == number) return &s;
    return nullptr;
}

const Engine::SceneEntry* Engine::scene(std::string_view name) const {
    for (const auto& s : buildList_)
        if (s.name == name) return &s;
    return nullptr;
}

void Engine::loadScene(int number) {
    const SceneEntry* s = scene(number);
    if (!s) {
        reportError("there is no scene number " + std::to_string(number) + " in build.json");
        return;
    }
    // Points into buildList_, which is filled only in the constructor, so the pointer holds until
    // finishFrame uses it. A second request in the same frame replaces the first.
    pendingScene_ = s;
    pendingByName_ = false;
}

void Engine::loadScene(const std::string& name) {
    const SceneEntry* s = scene(name);
    if (!s) {
        reportError("there is no scene named \"" + name + "\" in build.json");
        return;
    }
    pendingScene_ = s;
    pendingByName_ = true;
}

void Engine::validateScene(const SceneEntry& entry) {
    World::Scope here(world_);
    // The loaded objects are dropped at once without being brought to life; a bad file shows
    // itself as a thrown SceneError.
    loader_.loadScene(entry.file, entry.name, entry.number);
}

void Engine::loadSceneNow(const SceneEntry& entry, bool byName) {
    World::Scope here(world_);
    // Loading comes before the old scene is touched, so if it throws, the current scene is left as
    // it was.
    auto roots = loader_.loadScene(entry.file, entry.name, entry.number);
    for (auto& r : sceneRoots_) r->markDestroyed();
    sceneRoots_.clear();
    // These raw pointers lead into the objects just deleted, so they must go too; the flag below
    // makes the next frame collect anew.
    running_.clear();
    world_.objects.hierarchyChanged = true;
    current_scene_ = entry;
    Journal::note("scenes", {{"scene", byName ? json(entry.name) : json(entry.number)}});
    // Hooks run by bringToLife may create objects and grow sceneRoots_, which would break a loop
    // over it, so the new roots are walked through this separate list. All of them are in place
    // before the first one wakes, so its hooks can find the others.
    std::vector<GameObject*> added;
    for (auto& r : roots) {
        added.push_back(r.get());
        sceneRoots_.push_back(std::move(r));
    }
    for (GameObject* r : added) r->bringToLife();
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (const auto& r : sceneRoots_)
        if (!r->destroyed()) out.push_back(r.get());
    for (const auto& r : persistentRoots_)
        if (!r->destroyed()) out.push_back(r.get());
    return out;
}

GameObject* Engine::find(std::string_view path) const {
    size_t slash = path.find('/');
    // For "A/B/C" the first part is "A" and "B/C" is left to the root's own find. Without a slash
    // the whole path is the first part. Roots that share a name are tried in turn.
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots()) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (GameObject* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

GameObject* Engine::findByName(std::string_view name) const {
    std::function<GameObject*(GameObject*)> walk = [&](GameObject* o) -> GameObject* {
        // An inactive object hides its whole subtree; otherwise a parent is tested before its
        // children.
        if (!o->activeInHierarchy()) return nullptr;
        if (o->name() == name) return o;
        for (const auto& c : o->children())
            if (GameObject* f = walk(c.get())) return f;
        return nullptr;
    };
    for (GameObject* r : roots())
        if (GameObject* f = walk(r)) return f;
    return nullptr;
}

GameObject* Engine::createObject(std::string name) {
    World::Scope here(world_);
    sceneRoots_.push_back(std::make_unique<GameObject>(std::move(name)));
    GameObject* o = sceneRoots_.back().get();
    // The object joins the root list first, so that its hooks can already find it.
    o->bringToLife();
    return o;
}

GameObject* Engine::instantiate(const GameObject& original, const Vec3& position) {
    World::Scope here(world_);
    std::unique_ptr<GameObject> root = original.copy();
    root->localPosition = position;
    // Position and rotation are replaced, while the local scale stays as copied.
    root->localRotation = {};
    GameObject* raw = root.get();
    sceneRoots_.push_back(std::move(root));
    raw->bringToLife();
    return raw;
}

GameObject* Engine::instantiate(const GameObject& original, GameObject& parent) {
    World::Scope here(world_);
    return parent.addChild(original.copy());
}

GameObject* Engine::instantiate(const Template& t, GameObject& parent) {
    World::Scope here(world_);
    // A template that fails to load is reported and gives null, so callers must be ready for null.
    try {
        return parent.addChild(loader_.templateRoot(t.file).copy());
    } catch (const SceneError& e) {
        reportError(e.what());
        return nullptr;
    }
}

GameObject* Engine::instantiate(const Template& t, const Vec3& position) {
    World::Scope here(world_);
    try {
        return instantiate(loader_.templateRoot(t.file), position);
    } catch (const SceneError& e) {
        reportError(e.what());
        return nullptr;
    }
}

void Engine::destroy(GameObject* object, double delay) {
    if (!object || object->destroyed()) return;
    if (delay > 0) {
        // With a delay of 2 at time 10 the object is due at 12. Until then it is not marked and
        // lives on as usual.
        timedDestroys_.push_back({object, Time::time() + delay});
        return;
    }
    object->markDestroyed();
    // The id is kept, not the pointer, because a doomed parent may take this object with it before
    // its turn comes.
    doomed_.push_back(object->id());
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    while (object->parent()) object = object->parent();
    // The whole tree moves, since only roots are owned here. A root that already survives loads is
    // not in this list, so a repeated call changes nothing.
    auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](const auto& r) { return r.get() == object; });
    if (it == sceneRoots_.end()) return;
    persistentRoots_.push_back(std::move(*it));
    sceneRoots_.erase(it);
}

void Engine::reportError(std::string message) { errors_.push_back(std::move(message)); }

// Rebuilds the frame loop's list in tree order, parents before children. Disabled components can
// be listed too, so frame checks each one again before calling it.
void Engine::collectRunning() {
    running_.clear();
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (!o->activeInHierarchy()) return;
        // Only what still starts, steps every frame or runs sequences.
        for (const auto& c : o->components())
            if (!c->started_ || c->updates_ || !c->scheduler_.empty()) running_.push_back(c.get());
        for (const auto& child : o->children()) walk(child.get());
    };
    for (GameObject* r : roots()) walk(r);
    world_.objects.hierarchyChanged = false;
}

GameObject* Engine::interfaceHit(const Vec2& screen) const {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vec3 p = cam->screenToWorld(screen);
    std::vector<Canvas*> canvases = findComponents<Canvas>();
    // The canvas with the highest sortingOrder is asked first; the stable sort keeps tree order
    // among equals.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    // Front to back: the reverse of drawing order (parents before children, siblings in order).
    std::function<GameObject*(GameObject*)> hit = [&](GameObject* o) -> GameObject* {
        if (!o->activeInHierarchy()) return nullptr;
        // Children are tested before their parent and the last sibling first. An object without a
        // usable image can therefore still give a hit through its children.
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            if (GameObject* h = hit(it->get())) return h;
        Image* im = o->getComponent<Image>();
        if (!im || !im->isActiveAndEnabled() || !im->raycastTarget) return nullptr;
        // The size is scaled and halved around the centre: width 4 at scale 0.5 reaches 1 unit to
        // each side, edges included. The absolute value keeps this right for a mirrored, negative
        // scale.
        Vec3 c = o->position(), s = o->lossyScale();
        bool inside = std::fabs(p.x - c.x) <= std::fabs(im->size.x * s.x) / 2 &&
                      std::fabs(p.y - c.y) <= std::fabs(im->size.y * s.y) / 2;
        return inside ? o : nullptr;
    };
    for (Canvas* canvas : canvases)
        if (GameObject* h = hit(&canvas->gameObject())) return h;
    return nullptr;
}

Button* Engine::buttonOf(GameObject* hit) {
    // Climbs from the hit object, so pressing an icon inside a button counts as pressing the
    // button. The climb ends at the canvas, after the canvas itself has been checked.
    for (GameObject* o = hit; o; o = o->parent()) {
        if (auto* b = o->getComponent<Button>()) return b;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

void Engine::handleInterfacePointer() {
    // Press and release are tested separately, so a tap that begins and ends within one frame
    // still clicks.
    if (Input::pointerPressed()) {
        Button* b = buttonOf(interfaceHit(Input::pointerPosition()));
        pressedButton_ = b ? &b->gameObject() : nullptr;
        if (b && b->interactable) b->setPressedLook(true);
    }
    if (Input::pointerReleased()) {
        GameObject* pressed = pressedButton_.get();
        // Cleared before the click, so a click that throws leaves no press behind.
        pressedButton_ = nullptr;
        Button* b = pressed ? pressed->getComponent<Button>() : nullptr;
        if (!b) return;
        b->setPressedLook(false);
        // The click counts only if the pointer is released over the button it went down on;
        // sliding off cancels it.
        if (buttonOf(interfaceHit(Input::pointerPosition())) == b) b->click();
    }
}

// Runs one hook of game code; a throw is reported and the game goes on.
template <class F>
static void guarded(Engine& e, Component* c, const char* hook, F&& f) {
    // Builds messages such as "Mover on Board/Piece, update: reason". Reading the component after
    // a throw relies on destroy deleting nothing before finishFrame.
    try {
        f();
    } catch (const std::exception& ex) {
        e.reportError(std::string(c->typeName()) + " on " + c->gameObject().path() + ", " + hook + ": " + ex.what());
    }
}

void Engine::frame(float unscaledDelta) {
    World::Scope here(world_);
    Time::advance(unscaledDelta);
    Input::beginFrame();
    if (services_.adverts) services_.adverts->pump();
    if (world_.objects.hierarchyChanged) collectRunning();
    // The copy fixes this frame's work, whatever hooks do to running_. Components added by a hook
    // wait for the next collection.
    const std::vector<Component*> snapshot = running_;
    for (Component* c : snapshot)
        if (!c->started_ && c->isActiveAndEnabled()) {
            // Set before the hook, so a start that throws is not tried again every frame.
            c->started_ = true;
            guarded(*this, c, "start", [&] { c->start(); });
        }
    try {
        handleInterfacePointer();
    } catch (const std::exception& ex) {
        reportError(std::string("button press: ") + ex.what());
    }
    // A component enabled after the start loop has not started yet, so it gets no update until the
    // frame that starts it.
    for (Component* c : snapshot)
        if (c->started_ && c->updates_ && c->isActiveAndEnabled()) guarded(*this, c, "update", [&] { c->update(); });
    // Only destruction is tested here: a component switched off with setEnabled goes on with its
    // sequences.
    for (Component* c : snapshot)
        if (!c->destroyed_ && !c->scheduler_.empty()) guarded(*this, c, "timed sequence", [&] { c->scheduler_.step(); });
    Tweens::step(Time::deltaTime());
    finishFrame();
}

void Engine::finishFrame() {
    for (size_t i = 0; i < timedDestroys_.size();) {
        // Erasing moves the next entry into place i, so i advances only when nothing was removed.
        // With A and B both due, A goes at 0 and B is then found at 0.
        if (Time::reached(timedDestroys_[i].at)) {
            GameObject* o = timedDestroys_[i].object.get();
            timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
            destroy(o);
        } else {
            ++i;
        }
    }
    // An object deleted with its parent is already gone from the registry.
    for (uint64_t id : doomed_) {
        GameObject* o = GameObject::lookup(id);
        if (!o) continue;
        if (o->parent()) o->parent()->detachChild(o);
        else takeRoot(o);
    }
    doomed_.clear();
    if (pendingScene_) {
        const SceneEntry* s = pendingScene_;
        // Cleared before loading, so a scene requested by the new scene's waking hooks is kept for
        // the end of the next frame.
        pendingScene_ = nullptr;
        try {
            loadSceneNow(*s, pendingByName_);
        } catch (const SceneError& e) {
            reportError(e.what());
        }
    }
}

// Hands ownership to the caller; finishFrame ignores the result, which deletes the tree. An object
// in neither list gives null.
std::unique_ptr<GameObject> Engine::takeRoot(GameObject* root) {
    for (auto* list : {&sceneRoots_, &persistentRoots_}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const auto& r) { return r.get() == root; });
        if (it != list->end()) {
            std::unique_ptr<GameObject> out = std::move(*it);
            list->erase(it);
            return out;
        }
    }
    return nullptr;
}

}  // namespace engine
