// The values a run keeps outside its scenes (a game-state object, static fields of
// screen classes, all held in the world) declared with the same visitor as component
// fields, so scripted runs can dump and set them by "Class.field". Like the component
// table, this one is filled once at program start by the layers' lists and only read after.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Reflect.h"

namespace engine {

class StaticFields {
public:
    using Fields = std::function<void(FieldVisitor&)>;
    static void add(std::string className, Fields fields);
    static const Fields* find(std::string_view className);
    static const std::map<std::string, Fields, std::less<>>& all();

private:
    static std::map<std::string, Fields, std::less<>>& table();
};

}  // namespace engine
