/*
 * Turns a press into calls: listeners added by code run first, then the scene's bindings, found by
 * name through ComponentRegistry. Names are looked up again at each press, and a binding whose
 * target or class is not found is skipped silently; validate uses the same lookup to report it. A
 * refused press runs its own handlers instead and leaves a time for refusedAge.
 */
#include "platform/Button.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace engine {

void Button::reflect(FieldVisitor& v) {
    TK_FIELD(v, interactable);
    TK_FIELD(v, onClick);
}

// Splits "Class.Operation" and finds that component on the target.
static Component* bindingTarget(const Binding& b, std::string& operation) {
    GameObject* target = b.target.get();
    size_t dot = b.call.find('.');
    // "Door.Open" splits into type Door and operation Open; without a dot or a target, operation
    // is left as it was.
    if (!target || dot == std::string::npos) return nullptr;
    std::string type = b.call.substr(0, dot);
    operation = b.call.substr(dot + 1);
    // The first component of that type wins, so a second one on the same object cannot be reached.
    for (const auto& c : target->components())
        if (c->typeName() == type) return c.get();
    return nullptr;
}

std::string Button::validate() const {
    // Stops at the first faulty binding; an empty result means that all of them resolve.
    for (size_t i = 0; i < onClick.size(); ++i) {
        const Binding& b = onClick[i];
        std::string where = "onClick/" + std::to_string(i) + ": ";
        if (!b.target) return where + "the binding needs a target object";
        std::string operation;
        Component* c = bindingTarget(b, operation);
        if (!c) return where + "\"" + b.call + "\" needs the form Class.Operation with Class on " + b.target->path();
        const auto* type = ComponentRegistry::find(c->typeName());
        if (!type || !type->operations.count(operation)) {
            std::string known;
            if (type)
                for (const auto& [name, op] : type->operations) known += (known.empty() ? "" : ", ") + name;
            return where + std::string(c->typeName()) + " has no operation \"" + operation + "\"" +
                   (known.empty() ? "" : " (it has " + known + ")");
        }
    }
    return {};
}

double Button::refusedAge() const { return refusedAt_ < 0 ? -1 : Time::unscaledTime() - refusedAt_; }

void Button::click() {
    // A press on an inactive object is dropped and does not count as refused.
    if (!gameObject().activeInHierarchy()) return;
    if (!interactable || !enabled()) {
        refusedAt_ = Time::unscaledTime();
        auto refused = refusedListeners_;
        for (auto& h : refused) h();
        return;
    }
    // Handlers may rebind or change scenes; run from copies.
    auto handlers = listeners_;
    auto bindings = onClick;
    for (auto& h : handlers) h();
    for (const auto& b : bindings) {
        std::string operation;
        if (Component* c = bindingTarget(b, operation)) ComponentRegistry::call(*c, operation, nlohmann::json::array());
    }
}

}  // namespace engine
