/*
 * Builds the JSON snapshot of the game from four parts: the scene, the saved values, the fields by
 * class and the objects asked for by name. Names are resolved by ScriptScene, whose StepError
 * passes straight through to the caller. The dump list is held by reference and read anew on each
 * call, so it must outlive this object.
 */
#include "app/StateDump.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/JsonWriter.h"
#include "platform/StaticFields.h"

namespace tapkitchen {

using engine::GameObject;
using nlohmann::json;

json StateDump::state(const json& objects) const {
    json out;
    const auto& cur = e_.currentScene();
    // A scene numbered 3 is shown as 3; one with a negative number is shown by its name.
    out["scene"] = cur.number >= 0 ? json(cur.number) : json(cur.name);
    out["prefs"] = e_.saved().all();
    out["components"] = components();
    out["objects"] = objectsNamed(objects);
    return out;
}

json StateDump::components() const {
    json comps = json::object();
    for (const auto& [name, fields] : engine::StaticFields::all()) {
        engine::JsonWriter w;
        fields(w);
        // Wrapped in an array of one, so readers find a list under each class, static or
        // component.
        comps[name] = json::array({w.result()});
    }
    // A null dump_ gives no turns here, so leaving the list out is not an error.
    for (const auto& cls : dump_) {
        if (!cls.is_string()) throw StepError("dump lists class names");
        std::string name = cls.get<std::string>();
        // The entry made above stays; a list of instances would replace it.
        if (engine::StaticFields::find(name)) continue;
        if (!engine::ComponentRegistry::find(name)) throw StepError("dump: there is no component class " + name);
        comps[name] = instances(name);
    }
    return comps;
}

json StateDump::instances(const std::string& cls) const {
    json list = json::array();
    for (GameObject* r : e_.roots())
        for (auto* c : r->getComponentsInChildren<engine::Component>(true)) {
            if (c->typeName() != cls) continue;
            json f = engine::JsonWriter::dump(*c);
            // Set after the dump, so these two keys win over fields of the same name.
            f["object"] = c->gameObject().path();
            f["active"] = c->isActiveAndEnabled();
            list.push_back(f);
        }
    return list;
}

json StateDump::objectsNamed(const json& objects) const {
    json objs = json::object();
    if (!objects.is_array()) throw StepError("objects lists paths or Class.field names");
    for (const auto& name : objects) {
        if (!name.is_string()) throw StepError("objects lists paths or Class.field names");
        // The result is keyed by the text as the script wrote it. object() throws rather than
        // returning null, so the dereference holds.
        objs[name.get<std::string>()] = dumpObject(*scene_.object(name.get<std::string>()));
    }
    return objs;
}

json StateDump::dumpObject(GameObject& o) {
    json comps = json::object();
    for (const auto& c : o.components()) {
        std::string key(c->typeName());
        // Repeated components keep separate keys: three of type "T" become "T", "T#2" and "T#3".
        for (int n = 2; comps.contains(key); ++n) key = std::string(c->typeName()) + "#" + std::to_string(n);
        json f = engine::JsonWriter::dump(*c);
        f["enabled"] = c->enabled();
        comps[key] = f;
    }
    engine::Vec3 p = o.position();
    return {{"path", o.path()},
            {"active", o.activeSelf()},
            {"activeInHierarchy", o.activeInHierarchy()},
            {"position", {engine::JsonWriter::number(p.x), engine::JsonWriter::number(p.y), engine::JsonWriter::number(p.z)}},
            {"components", comps}};
}

}  // namespace tapkitchen
