// A component is a piece of data and behaviour attached to a scene object.
// The engine calls its hooks in the usual order: awake when the object first
// becomes active (also for a copy), onEnable, start before its first frame,
// update every frame, onDisable, onDestroy.
#pragma once

#include <string>
#include <string_view>

#include "platform/Reflect.h"
#include "platform/Scheduler.h"

namespace engine {

class GameObject;

class Component {
public:
    virtual ~Component() = default;
    virtual std::string_view typeName() const = 0;
    // Declares every field once (see Reflect.h).
    virtual void reflect(FieldVisitor&) {}
    // Checks authored data that the field types alone cannot (called once the
    // scene's references are resolved); returns what is wrong, or nothing.
    virtual std::string validate() const { return {}; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // Components without a per-frame step are skipped by the frame loop after their first frame.
    virtual void update() { updates_ = false; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Timed sequences owned by this component.
    void startSequence(Task task);
    void stopAllSequences() { scheduler_.stopAll(); }
    // Calls one of this component's registered operations after `delay` seconds of game time.
    void invoke(std::string_view operation, double delay);
    Scheduler& scheduler() { return scheduler_; }

private:
    friend class GameObject;
    friend class Engine;
    void awakeOnce();
    void activate();
    void deactivate();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool updates_ = true;
    bool destroyed_ = false;
    Scheduler scheduler_;
};

// Gives a component class its type name: the class's own name.
#define TK_COMPONENT(Name)                                   \
public:                                                      \
    static constexpr std::string_view TypeName = #Name;      \
    std::string_view typeName() const override { return TypeName; }

}  // namespace engine
