// References between scene objects. A reference holds the id of the object it
// points at and looks the object up each time, so a reference to an object that
// has been destroyed simply reads as empty instead of touching freed memory.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class GameObject;
class Component;

class RefBase {
public:
    virtual ~RefBase() = default;
    uint64_t id() const { return id_; }
    void setId(uint64_t id) { id_ = id; }
    GameObject* object() const;
    // The component type the referenced object must carry; empty for a plain object reference.
    virtual std::string_view requiredComponent() const { return {}; }
    // Whether the referenced object carries that component.
    virtual bool accepts(GameObject& object) const;

protected:
    uint64_t id_ = 0;
};

// A reference to a scene object.
class ObjectRef : public RefBase {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);  // NOLINT: references are assigned from objects freely
    GameObject* get() const { return object(); }
    GameObject* operator->() const { return object(); }
    explicit operator bool() const { return object() != nullptr; }
    bool operator==(const ObjectRef& o) const { return id_ == o.id_; }
};

// A reference to the component of type T on a scene object.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* component) { set(component); }  // NOLINT
    Ref& operator=(T* component) { set(component); return *this; }
    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    std::string_view requiredComponent() const override { return T::TypeName; }
    bool accepts(GameObject& object) const override;

private:
    void set(T* component);
};

}  // namespace engine

// The template members above need the full GameObject.
#include "platform/GameObject.h"
