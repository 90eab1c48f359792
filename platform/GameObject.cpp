/*
 * Keeps a tree of named objects, where parents own children and objects own components, and works
 * out which are active. An object registers its id in the world it was made in and starts dormant.
 * bringToLife, also reached through addChild on a live parent, marks the subtree live;
 * refreshActive then carries the active state downwards and runs the component hooks. setActive
 * and markDestroyed go through refreshActive as well. Copying builds dormant trees first and adds
 * their components afterwards.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/ComponentRegistry.h"
#include "platform/FieldCopy.h"

namespace engine {

GameObject::GameObject(std::string name)
    : world_(&World::current()), id_(world_->objects.nextId++), name_(std::move(name)) {
    world_->objects.byId[id_] = this;
}

// The id goes first, so teardown code can no longer look this object up. Clearing by hand deletes
// children before components; the member order alone would do the reverse.
GameObject::~GameObject() {
    world_->objects.byId.erase(id_);
    children_.clear();
    components_.clear();
}

// Id 0 means no object. One marked destroyed stays in the table until it is deleted, hence the
// second test.
GameObject* GameObject::byId(uint64_t id) {
    if (id == 0) return nullptr;
    GameObject* o = lookup(id);
    return o && !o->destroyed_ ? o : nullptr;
}

GameObject* GameObject::lookup(uint64_t id) {
    const auto& byId = World::current().objects.byId;
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Vec3 GameObject::lossyScale() const {
    return parent_ ? parent_->lossyScale().scaled(localScale) : localScale;
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition;
    return parent_->position() + localPosition.scaled(parent_->lossyScale());
}

// Inverts position(): under a parent at x 10 with scale 2, world x 16 gives (16 - 10) / 2 = 3. On
// an axis with scale 0 no local value can move the object, so 0 is stored instead of dividing.
void GameObject::setPosition(const Vec3& world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    Vec3 s = parent_->lossyScale();
    Vec3 d = world - parent_->position();
    localPosition = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

GameObject* GameObject::addChild(std::unique_ptr<GameObject> child) {
    // The parent link must be in place before bringToLife, which reads the parent's active state
    // through it.
    child->parent_ = this;
    children_.push_back(std::move(child));
    GameObject* added = children_.back().get();
    if (live_) added->bringToLife();  // the whole subtree, not just its root
    return added;
}

std::unique_ptr<GameObject> GameObject::copy() const { return std::move(copies({this}).front()); }

// Works in two phases because a reference may point to an object cloned later or in another of the
// trees: remap has to be complete before the first field is copied. Destroyed children are left
// out, so references to them keep the old id.
std::vector<std::unique_ptr<GameObject>> GameObject::copies(const std::vector<const GameObject*>& originals) {
    std::unordered_map<uint64_t, uint64_t> remap;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    std::function<std::unique_ptr<GameObject>(const GameObject&)> cloneTree = [&](const GameObject& src) {
        auto o = std::make_unique<GameObject>(src.name());
        o->activeSelf_ = src.activeSelf_;
        o->localPosition = src.localPosition;
        o->localRotation = src.localRotation;
        o->localScale = src.localScale;
        remap[src.id()] = o->id();
        pairs.push_back({&src, o.get()});
        for (const auto& child : src.children())
            if (!child->destroyed()) o->addChild(cloneTree(*child));
        return o;
    };
    std::vector<std::unique_ptr<GameObject>> out;
    for (const GameObject* original : originals) out.push_back(cloneTree(*original));
    // Fields are copied through their one declaration, with the references inside
    // the copies re-pointed to the new objects.
    for (auto [src, dst] : pairs) {
        for (const auto& comp : src->components()) {
            const auto* type = ComponentRegistry::find(comp->typeName());
            // A component whose type the registry does not know is left out of the copy.
            if (!type) continue;
            std::unique_ptr<Component> c = type->make();
            FieldCopy::copy(*comp, *c, remap);
            c->enabled_ = comp->enabled_;
            // The copy is dormant, so adding the component does not activate it; its fields and
            // enabled flag are already set by then.
            dst->addComponent(std::move(c));
        }
    }
    return out;
}

// Hands ownership to the caller, or returns null when the object is not a direct child. The live
// and active flags stay as they were; adding the object to a live parent works them out again.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

// For "Bubble/Plate" the first round finds the child Bubble, the second finds Plate beneath it.
// Among siblings of one name the first that is not destroyed wins, with no return to the others if
// the rest of the path fails. An empty path gives this object.
GameObject* GameObject::find(std::string_view relativePath) const {
    const GameObject* at = this;
    while (!relativePath.empty()) {
        size_t slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
    Component* added = components_.back().get();
    world_->objects.hierarchyChanged = true;  // the frame loop lists it from the next frame
    if (activeInHierarchy_) added->activate();
    return added;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A dormant object just keeps the flag; bringToLife applies it later.
    if (live_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// The whole subtree is marked live before any hook runs, since refreshActive treats an object that
// is not live as inactive.
void GameObject::bringToLife() {
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->live_ = true;
        for (auto& c : o->children_) stack.push_back(c.get());
    }
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = live_ && !destroyed_ && parentActive && activeSelf_;
    if (now == activeInHierarchy_) {
        // Children may still differ when they were added while this was unchanged.
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(now);
        return;
    }
    activeInHierarchy_ = now;
    world_->objects.hierarchyChanged = true;
    // Every component of the object wakes before any is enabled, so one that
    // destroys its object on waking stops the others from starting. Hooks may add
    // components or children; walk by index.
    if (now) {
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) components_[i]->awakeOnce();
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) components_[i]->activate();
    } else {
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->deactivate();
    }
    // Passes on the member, not `now`: a hook may have switched this object off meanwhile, and the
    // children must follow the latest state.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

void GameObject::markDestroyed() {
    if (destroyed_) return;
    // Switches the subtree off while nothing in it is marked yet, so components are deactivated
    // before any onDestroy runs. Components that never woke get no onDestroy.
    refreshActive(false);
    destroyed_ = true;
    for (auto& c : components_) {
        if (!c->destroyed_) {
            c->destroyed_ = true;
            c->stopAllSequences();
            if (c->awoken_) c->onDestroy();
        }
    }
    for (auto& child : children_) child->markDestroyed();
}

}  // namespace engine
