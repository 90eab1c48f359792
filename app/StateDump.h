// What a snapshot and the report of a scenario run show of the game: the scene,
// the saved values, every whole-run field, every instance of the classes the
// script dumps, and the objects it names, each whole.
#pragma once

#include <nlohmann/json.hpp>

#include "app/ScriptScene.h"

namespace tapkitchen {

class StateDump {
public:
    // `dump` lists the classes whose every instance is dumped.
    StateDump(engine::Engine& engine, const ScriptScene& scene, const nlohmann::json& dump)
        : e_(engine), scene_(scene), dump_(dump) {}

    // Throws StepError for a dump or an objects list that names what is not there.
    nlohmann::json state(const nlohmann::json& objects) const;

private:
    nlohmann::json components() const;
    nlohmann::json instances(const std::string& cls) const;
    nlohmann::json objectsNamed(const nlohmann::json& objects) const;
    static nlohmann::json dumpObject(engine::GameObject& o);

    engine::Engine& e_;
    const ScriptScene& scene_;
    const nlohmann::json& dump_;
};

}  // namespace tapkitchen
