/*
 * Drives a component's life: awakeOnce runs awake at most once, activate and deactivate add the
 * enable and disable hooks, and setEnabled fires those hooks only on an awoken component in an
 * active object. Changes that may affect which components the frame loop lists set the world's
 * hierarchyChanged flag.
 */
#include "platform/Component.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

namespace engine {

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) owner_->world().objects.hierarchyChanged = true;
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (enabled) onEnable();
    else onDisable();
}

void Component::awakeOnce() {
    if (destroyed_ || awoken_) return;
    // Set before the hook, so a call back into awakeOnce from awake returns at once.
    awoken_ = true;
    awake();
}

void Component::activate() {
    awakeOnce();
    // awake may have destroyed or disabled the component, so its state is tested afresh.
    if (!destroyed_ && enabled_ && owner_->activeInHierarchy()) onEnable();
}

void Component::deactivate() {
    if (awoken_ && enabled_) onDisable();
    stopAllSequences();
}

void Component::startSequence(Task task) {
    if (destroyed_) return;
    scheduler_.start(std::move(task));
    // The frame loop only lists components with work to do; this one has some now.
    if (!scheduler_.empty() && owner_) owner_->world().objects.hierarchyChanged = true;
}

namespace {
// The coroutine keeps its own copy of the name, because the caller's view may be gone when the
// delay ends.
Task invokeLater(Component* self, std::string operation, double delay) {
    co_await wait(delay);
    ComponentRegistry::call(*self, operation, nlohmann::json::array());
}
}  // namespace

void Component::invoke(std::string_view operation, double delay) {
    startSequence(invokeLater(this, std::string(operation), delay));
}

}  // namespace engine
