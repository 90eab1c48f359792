// One run of the game: everything that changes while it plays. The clock, the
// input, the running tweens, the random stream, the journal, the objects and
// their ids, the cameras, the screen, the master volume and the sound output, and
// the game's own values that this layer cannot name. An engine owns one, so a new
// engine is a new run; two worlds in one process never see each other.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "platform/Input.h"    // Input::State
#include "platform/Journal.h"  // Journal::Entry
#include "platform/Time.h"     // Time::State

namespace engine {

class AudioOutput;
class Camera;
class Engine;
class GameObject;
class Tween;

class World {
public:
    // The new world is the current one until it is destroyed; then the one that
    // was current before it is current again.
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world every static call of the engine and the game acts on.
    static World& current() {
        assert(current_ && "no world: make an engine (or a world) first");
        return *current_;
    }
    static bool any() { return current_ != nullptr; }

    // Makes a world current for a while: an engine's frame, a scene load.
    class Scope {
    public:
        explicit Scope(World& world) : previous_(current_) { current_ = &world; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* previous_;
    };

    // A value of the game's, made on first use and gone with the world.
    template <class T>
    T& values();

    Engine* engine = nullptr;  // the engine that owns this world, if any
    Time::State clock;
    Input::State input;
    std::vector<std::unique_ptr<Tween>> tweens;
    std::mt19937 random{1};
    std::vector<Journal::Entry> journal;
    struct Objects {
        uint64_t nextId = 1;
        std::unordered_map<uint64_t, GameObject*> byId;
        // Set whenever an object becomes active or inactive in the hierarchy; the
        // engine rebuilds its list of running components when it sees it.
        bool hierarchyChanged = true;
    } objects;
    std::vector<Camera*> cameras;  // active ones, in the order they were enabled
    int screenWidth = 1280, screenHeight = 720;
    float volume = 1;                // the listener's master volume
    AudioOutput* audio = nullptr;    // where sources send their sound; none in headless runs

private:
    struct Value {
        virtual ~Value() = default;
    };
    template <class T>
    struct Held : Value {
        T value{};
    };
    // A constant whose address tells one kind of value from another, cheaper to
    // look up than the type's name.
    template <class T>
    static constexpr char kind_ = 0;

    // The one process-wide variable of the program. Not per thread: the game and
    // its tools run every engine on one thread.
    static inline World* current_ = nullptr;
    World* previous_;
    std::vector<std::pair<const void*, std::unique_ptr<Value>>> values_;  // a handful
};

template <class T>
T& World::values() {
    for (auto& [kind, value] : values_)
        if (kind == &kind_<T>) return static_cast<Held<T>&>(*value).value;
    values_.emplace_back(&kind_<T>, std::make_unique<Held<T>>());
    return static_cast<Held<T>&>(*values_.back().second).value;
}

}  // namespace engine
