// The running game as a scenario script names it: objects by their path or by
// "Class.field" (the object that field refers to), and the fields of a class,
// its whole-run ones beside those of its first component in the scene.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace tapkitchen {

// A step (or the start, or a dump) that cannot run; what() says why.
struct StepError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptScene {
public:
    explicit ScriptScene(engine::Engine& engine) : e_(engine) {}

    // "Class.field" → the class and field, when Class is a component class or a static.
    static bool splitClassField(const std::string& text, std::string& cls, std::string& fieldName);
    // Active objects before inactive ones, nearest the roots first.
    engine::Component* firstComponent(const std::string& cls) const;
    nlohmann::json fieldValue(const std::string& text) const;
    // An object named by its path or by "Class.field".
    engine::GameObject* object(const std::string& text) const;
    // Writes {"Class.field": value, ...}: a whole-run field where the class has
    // one of that name, else the field of its first component.
    void setFields(const nlohmann::json& values);

private:
    nlohmann::json fieldsOf(const std::string& cls) const;
    void setField(const std::string& classField, const nlohmann::json& value);

    engine::Engine& e_;
};

}  // namespace tapkitchen
