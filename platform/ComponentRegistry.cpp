/*
 * Keeps one table from type name to factory and operations. addType fills an entry, find looks it
 * up, and call goes from the component's typeName through find to the stored function, throwing
 * CallError when either lookup fails.
 */
#include "platform/ComponentRegistry.h"

namespace engine {

std::map<std::string, ComponentRegistry::Type, std::less<>>& ComponentRegistry::types() {
    // Built on first use, so registering works in whatever order static objects are initialised.
    static std::map<std::string, Type, std::less<>> all;
    return all;
}

ComponentRegistry::Type& ComponentRegistry::addType(std::string name, Factory make) {
    // A repeated name reuses its entry: the factory is replaced and operations already added stay.
    Type& t = types()[name];
    t.name = std::move(name);
    t.make = std::move(make);
    return t;
}

const ComponentRegistry::Type* ComponentRegistry::find(std::string_view name) {
    auto it = types().find(name);
    return it == types().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() {
    std::vector<std::string> out;
    for (const auto& [name, t] : types()) out.push_back(name);
    return out;
}

void ComponentRegistry::call(Component& component, std::string_view operation, const nlohmann::json& args) {
    const Type* type = find(component.typeName());
    if (!type) throw CallError(std::string(component.typeName()) + " is not a registered component");
    auto it = type->operations.find(operation);
    if (it == type->operations.end())
        throw CallError(std::string(component.typeName()) + " has no operation " + std::string(operation));
    it->second(component, args);
}

}  // namespace engine
