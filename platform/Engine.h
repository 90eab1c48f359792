// The engine: the build list of scenes, the objects of the current scene and
// those that survive scene loads, the services, and the frame loop that runs
// them all on one thread. It owns the world of its run: a new engine is a fresh
// run, and destroying it ends everything the run made.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Adverts.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/SavedValues.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace engine {

class Button;

struct Services {
    SavedValues* saved = nullptr;
    Adverts* adverts = nullptr;
    Analytics* analytics = nullptr;
    Device* device = nullptr;
};

class Engine {
public:
    struct SceneEntry {
        int number = -1;
        std::string name;
        std::string file;
    };

    Engine(std::string assetsDir, Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the current world.
    static Engine& get() {
        assert(running() && "no engine is running");
        return *World::current().engine;
    }
    static bool running() { return World::any() && World::current().engine; }
    World& world() { return world_; }

    SavedValues& saved() { return *services_.saved; }
    Adverts& adverts() { return *services_.adverts; }
    Analytics& analytics() { return *services_.analytics; }
    Device& device() { return *services_.device; }
    const std::string& assetsDir() const { return assetsDir_; }

    // Scenes. The build list is assets/build.json.
    const std::vector<SceneEntry>& buildList() const { return buildList_; }
    const SceneEntry* scene(int number) const;
    const SceneEntry* scene(std::string_view name) const;
    // Replaces the current scene at the end of this frame.
    void loadScene(int number);
    void loadScene(const std::string& name);
    // Replaces the current scene now (at start-up, or between frames). Throws SceneError.
    void loadSceneNow(const SceneEntry& entry, bool byName = false);
    const SceneEntry& currentScene() const { return current_scene_; }
    // Checks a scene file without playing it. Throws SceneError.
    void validateScene(const SceneEntry& entry);

    // Objects.
    GameObject* find(std::string_view path) const;
    // The first active object with this name, anywhere.
    GameObject* findByName(std::string_view name) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;
    // Roots of the scene, then those that survive scene loads.
    std::vector<GameObject*> roots() const;
    // Copies a subtree (references inside it point into the copy) as a new root.
    GameObject* instantiate(const GameObject& original, const Vec3& position);
    // A copy placed under `parent`, at the original's local place.
    GameObject* instantiate(const GameObject& original, GameObject& parent);
    GameObject* instantiate(const Template& t, const Vec3& position);
    // A copy of a template as the last child of `parent`, where the template places it.
    GameObject* instantiate(const Template& t, GameObject& parent);
    GameObject* createObject(std::string name);
    void destroy(GameObject* object, double delay = 0);
    void dontDestroyOnLoad(GameObject* object);

    // One frame with the given real (or fixed) frame time.
    void frame(float unscaledDelta);
    // Problems met while playing (a scene that does not load, an operation that
    // threw): the game goes on; runs report them.
    const std::vector<std::string>& errors() const { return errors_; }
    void reportError(std::string message);

    // The interface element that would take a press at this screen point.
    GameObject* interfaceHit(const Vec2& screen) const;
    static Button* buttonOf(GameObject* hit);

private:
    void collectRunning();
    void handleInterfacePointer();
    void finishFrame();
    std::unique_ptr<GameObject> takeRoot(GameObject* root);

    World world_;  // first, so that it outlasts every object of the run
    std::string assetsDir_;
    Services services_;
    SceneLoader loader_;
    std::vector<SceneEntry> buildList_;
    SceneEntry current_scene_;
    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> persistentRoots_;
    std::vector<Component*> running_;
    struct TimedDestroy {
        ObjectRef object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<uint64_t> doomed_;  // destroyed this frame, deleted at its end
    const SceneEntry* pendingScene_ = nullptr;
    bool pendingByName_ = false;
    ObjectRef pressedButton_;
    std::vector<std::string> errors_;
};

template <class T>
T* Engine::findComponent(bool includeInactive) const {
    for (GameObject* r : roots()) {
        auto found = r->getComponentsInChildren<T>(includeInactive);
        if (!found.empty()) return found.front();
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (GameObject* r : roots()) {
        auto found = r->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

}  // namespace engine
