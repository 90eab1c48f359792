// The top-level keys of a scenario script, each with its default, read and
// checked before anything of the run starts.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/LocalAdverts.h"

namespace tapkitchen {

struct ScriptOptions {
    // A script the run refuses before it starts; what() is the one message.
    struct Refused : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    uint32_t seed = 1;
    double dt = 1.0 / 60.0;                  // fixed frame time in seconds
    std::map<std::string, int32_t> prefs;    // written into the store before the game starts
    std::optional<std::string> dataDir;      // none: a temporary folder of the run's own
    bool network = true;
    engine::LocalAdverts::Readiness ads;
    // The scene to load first and the values set before it loads. Read as the
    // run starts: a wrong start fails the run, with its whole report.
    nlohmann::json start = nlohmann::json::object();
    nlohmann::json steps = nlohmann::json::array();
    // The classes and objects each snapshot and the report dump; a wrong name is
    // told by the dump, naming the step or the report.
    nlohmann::json dump = nlohmann::json::array();
    nlohmann::json objects = nlohmann::json::array();

    // The options of `script`; throws Refused naming the first key that is wrong.
    static ScriptOptions read(const nlohmann::json& script);
};

// A whole number from lo to hi, compared as a double: a cast of one that does
// not fit is undefined.
bool wholeBetween(const nlohmann::json& v, double lo, double hi);

}  // namespace tapkitchen
