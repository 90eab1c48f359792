/*
 * Resolves the text names of a scenario script to objects and fields of the running engine, and
 * writes field values back. A name is split into class and field and checked against the two
 * registries; reading goes through a JSON dump of the fields, writing through a JSON reader over
 * the same kind of field visitor. No lookup is kept, so each call sees the scene as it stands at
 * that moment. Names that lead nowhere end in a StepError.
 */
#include "app/ScriptScene.h"

#include <functional>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/JsonReader.h"
#include "platform/JsonWriter.h"
#include "platform/SceneError.h"
#include "platform/StaticFields.h"

namespace tapkitchen {

using engine::GameObject;
using nlohmann::json;

namespace {

// Learns the field names by running the visitor with a writer, so one lookup costs a dump of all
// the class's statics.
bool hasStatic(const engine::StaticFields::Fields& statics, const std::string& field) {
    engine::JsonWriter w;
    statics(w);
    return w.result().contains(field);
}

}  // namespace

bool ScriptScene::splitClassField(const std::string& text, std::string& cls, std::string& fieldName) {
    // The first dot splits: "A.b.c" gives class "A" and field "b.c".
    size_t dot = text.find('.');
    if (dot == std::string::npos) return false;
    cls = text.substr(0, dot);
    fieldName = text.substr(dot + 1);
    // Both outputs are already overwritten when this is false, so callers may use them only after
    // true.
    return engine::ComponentRegistry::find(cls) || engine::StaticFields::find(cls);
}

engine::Component* ScriptScene::firstComponent(const std::string& cls) const {
    for (bool inactive : {false, true})
        for (GameObject* r : e_.roots()) {
            std::vector<GameObject*> stack{r};
            while (!stack.empty()) {
                // Taking from the front and adding children at the back walks one root's tree
                // level by level. That whole tree is searched before the next root, so a deep
                // match under the first root wins over a shallow one under the second.
                GameObject* o = stack.front();
                stack.erase(stack.begin());
                if (inactive || o->activeInHierarchy())
                    for (const auto& c : o->components())
                        if (c->typeName() == cls) return c.get();
                for (const auto& ch : o->children()) stack.push_back(ch.get());
            }
        }
    return nullptr;
}

// A class's whole-run fields together with those of its first component in
// the scene, when it has both (the main menu's buttons beside its static flags).
json ScriptScene::fieldsOf(const std::string& cls) const {
    const auto* statics = engine::StaticFields::find(cls);
    engine::Component* c = firstComponent(cls);
    if (!statics && !c) throw StepError("the scene has no " + cls);
    json all = c ? engine::JsonWriter::dump(*c) : json::object();
    if (statics) {
        engine::JsonWriter w;
        (*statics)(w);
        // On a shared name the static value replaces the component's, which matches the field
        // setField would write.
        all.update(w.result());
    }
    return all;
}

json ScriptScene::fieldValue(const std::string& text) const {
    std::string cls, f;
    if (!splitClassField(text, cls, f)) throw StepError("\"" + text + "\" does not name a Class.field");
    json all = fieldsOf(cls);
    if (!all.contains(f)) throw StepError(cls + " has no field \"" + f + "\"");
    return all[f];
}

GameObject* ScriptScene::object(const std::string& text) const {
    // The path is tried first, so an object whose path happens to look like "Class.field" wins
    // over the field.
    if (GameObject* o = e_.find(text)) return o;
    std::string cls, f;
    if (splitClassField(text, cls, f)) {
        json v = fieldValue(text);
        if (!v.is_string()) throw StepError(text + " does not refer to an object");
        if (GameObject* o = e_.find(v.get<std::string>())) return o;
        throw StepError(text + " refers to " + v.dump() + ", which is not in the scene");
    }
    throw StepError("no object at the path \"" + text + "\"");
}

void ScriptScene::setFields(const json& values) {
    if (!values.is_object()) throw StepError("set takes {\"Class.field\": value, ...}");
    // Fields are written one at a time in key order; if one throws, those before it stay written.
    for (auto it = values.begin(); it != values.end(); ++it) setField(it.key(), it.value());
}

void ScriptScene::setField(const std::string& classField, const json& value) {
    std::string cls, f;
    if (!splitClassField(classField, cls, f)) throw StepError("\"" + classField + "\" does not name a Class.field");
    json one = json::object({{f, value}});
    auto apply = [&](const std::function<void(engine::FieldVisitor&)>& fields) {
        for (auto pass : {engine::JsonReader::Pass::Values, engine::JsonReader::Pass::References}) {
            engine::JsonReader r("set " + classField, pass);
            r.resolver = [this](const json& v, std::string& why) -> GameObject* {
                GameObject* o = v.is_string() ? e_.find(v.get<std::string>()) : nullptr;
                if (!o) why = "no object at " + v.dump();
                return o;
            };
            r.read(one, "", fields);
        }
    };
    try {
        // The field decides, not the class: a class with statics but none of this name falls
        // through to its first component.
        if (auto* s = engine::StaticFields::find(cls); s && hasStatic(*s, f)) {
            apply(*s);
        } else {
            engine::Component* c = firstComponent(cls);
            if (!c) throw StepError("the scene has no " + cls);
            apply([c](engine::FieldVisitor& v) { c->reflect(v); });
        }
    } catch (const engine::SceneError& err) {
        throw StepError(err.problem);
    }
}

}  // namespace tapkitchen
