// A scene object: a name, an active flag, a place in the hierarchy, a transform
// and the components it owns. It belongs to the world that was current when it
// was made, and its id is that world's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/World.h"

namespace engine {

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    uint64_t id() const { return id_; }
    // The object of the current world with this id, unless destroyed.
    static GameObject* byId(uint64_t id);
    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool destroyed() const { return destroyed_; }

    // Transform. Positions compose with the parents' positions and scales.
    Vec3 localPosition;
    Vec3 localRotation;  // Euler angles, degrees
    Vec3 localScale{1, 1, 1};
    Vec3 position() const;
    void setPosition(const Vec3& world);
    Vec3 lossyScale() const;

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    GameObject* addChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> detachChild(GameObject* child);
    // A dormant copy of this tree, its references into the tree pointing into the copy.
    std::unique_ptr<GameObject> copy() const;
    // Dormant copies of these trees, their references into any of them pointing into the copies.
    static std::vector<std::unique_ptr<GameObject>> copies(const std::vector<const GameObject*>& originals);
    // Finds a descendant by a path of names relative to this object ("Bubble/Plate").
    GameObject* find(std::string_view relativePath) const;

    Component* addComponent(std::unique_ptr<Component> component);
    template <class T>
    T* addComponent() { return static_cast<T*>(addComponent(std::make_unique<T>())); }
    template <class T>
    T* getComponent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Components of type T on this object and its descendants, in hierarchy order.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    // Marks a detached tree as part of the world and runs awake/onEnable where active.
    void bringToLife();
    bool live() const { return live_; }

private:
    friend class Engine;
    // Also finds objects that are destroyed but not yet deleted.
    static GameObject* lookup(uint64_t id);
    void refreshActive(bool parentActive);
    void markDestroyed();
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const;

    World* world_;
    uint64_t id_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void GameObject::collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->collect(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collect(out, includeInactive);
    return out;
}

template <class T>
T* Ref<T>::get() const {
    GameObject* o = object();
    return o ? o->getComponent<T>() : nullptr;
}

template <class T>
void Ref<T>::set(T* component) {
    id_ = component ? component->gameObject().id() : 0;
}

template <class T>
bool Ref<T>::accepts(GameObject& object) const {
    return object.getComponent<T>() != nullptr;
}

}  // namespace engine
