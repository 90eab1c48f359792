/*
 * Builds the store links from a settings file that is read anew at each call.
 */
#include "core/StoreLinks.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"

namespace tapkitchen {

std::string StoreLinks::setting(const std::string& name) {
    std::ifstream in(engine::Engine::get().assetsDir() + "/settings.json");
    // With exceptions off, a missing or malformed file gives a discarded value, which is no
    // object, so the next line returns an empty string.
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object() || !settings.contains(name) || !settings[name].is_string()) return {};
    return settings[name].get<std::string>();
}

std::string StoreLinks::detailsPage() {
    return "https://play.google.com/store/apps/details?id=" + setting("GooglePackage");
}

std::string StoreLinks::marketPage() { return "market://details?id=" + setting("GooglePackage"); }

}  // namespace tapkitchen
