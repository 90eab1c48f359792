/*
 * Stores field visitors by class name in one shared table.
 */
#include "platform/StaticFields.h"

namespace engine {

std::map<std::string, StaticFields::Fields, std::less<>>& StaticFields::table() {
    // Built on the first call, so registration at program start does not depend on initialisation
    // order.
    static std::map<std::string, Fields, std::less<>> t;
    return t;
}

// A second add under the same name replaces the first.
void StaticFields::add(std::string className, Fields fields) { table()[std::move(className)] = std::move(fields); }

const StaticFields::Fields* StaticFields::find(std::string_view className) {
    auto it = table().find(className);
    return it == table().end() ? nullptr : &it->second;
}

const std::map<std::string, StaticFields::Fields, std::less<>>& StaticFields::all() { return table(); }

}  // namespace engine
