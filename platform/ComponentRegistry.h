// Every component class is registered by its type name, with a factory for
// scene files and the public operations that scene controls, delayed calls
// and scripted runs may call by name. The table is the program's, filled once
// at its start by each layer's list (tapkitchen::registerGame) and only read
// after that: it names classes, it holds no state of a run.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/JsonReader.h"  // the ranges a number must fit

namespace engine {

// Thrown when a call by name cannot be made (unknown operation, wrong arguments).
struct CallError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
class ComponentType;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Operation = std::function<void(Component&, const nlohmann::json& args)>;

    struct Type {
        std::string name;
        Factory make;
        std::map<std::string, Operation, std::less<>> operations;
    };

    // ComponentRegistry::add<LevelHandling>().op("OrderCompleting", &LevelHandling::OrderCompleting);
    template <class T>
    static ComponentType<T> add();
    static const Type* find(std::string_view name);
    static std::vector<std::string> names();
    // Calls a registered operation of the component's own type.
    static void call(Component& component, std::string_view operation, const nlohmann::json& args);

private:
    static Type& addType(std::string name, Factory make);
    static std::map<std::string, Type, std::less<>>& types();
};

namespace detail {
template <class A>
A argument(const nlohmann::json& args, size_t i) {
    if (i >= args.size()) throw CallError("expected " + std::to_string(i + 1) + " or more arguments");
    const auto& a = args[i];
    if constexpr (std::is_same_v<A, bool>) {
        if (!a.is_boolean()) throw CallError("argument " + std::to_string(i + 1) + " must be true or false");
        return a.get<bool>();
    } else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) {
        if (!a.is_number_integer()) throw CallError("argument " + std::to_string(i + 1) + " must be a whole number");
        if (!JsonReader::fitsInt32(a)) throw CallError("argument " + std::to_string(i + 1) + " is out of range");
        return static_cast<A>(a.get<long long>());
    } else if constexpr (std::is_floating_point_v<A>) {
        if (!a.is_number()) throw CallError("argument " + std::to_string(i + 1) + " must be a number");
        if (!JsonReader::fitsFloat(a)) throw CallError("argument " + std::to_string(i + 1) + " is out of range");
        return a.get<A>();
    } else if constexpr (std::is_same_v<A, Clip>) {
        if (!a.is_string()) throw CallError("argument " + std::to_string(i + 1) + " must be a sound clip name");
        return Clip{a.get<std::string>()};
    } else {
        if (!a.is_string()) throw CallError("argument " + std::to_string(i + 1) + " must be a text");
        return a.get<std::string>();
    }
}

template <class T, class... A, size_t... I>
void callWith(T& self, void (T::*fn)(A...), const nlohmann::json& args, std::index_sequence<I...>) {
    if (args.size() != sizeof...(A))
        throw CallError("takes " + std::to_string(sizeof...(A)) + " arguments, got " + std::to_string(args.size()));
    (self.*fn)(argument<std::decay_t<A>>(args, I)...);
}
}  // namespace detail

// The operations of one registered class, added one by one.
template <class T>
class ComponentType {
public:
    explicit ComponentType(ComponentRegistry::Type& type) : type_(type) {}
    template <class... A>
    ComponentType& op(std::string name, void (T::*fn)(A...)) {
        type_.operations[std::move(name)] = [fn](Component& c, const nlohmann::json& args) {
            detail::callWith(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
        };
        return *this;
    }

private:
    ComponentRegistry::Type& type_;
};

template <class T>
ComponentType<T> ComponentRegistry::add() {
    return ComponentType<T>(addType(std::string(T::TypeName), [] { return std::make_unique<T>(); }));
}

}  // namespace engine
