#include "app/SceneValidator.h"

#include <filesystem>

#include "platform/Engine.h"
#include "platform/SceneError.h"
#include "platform/SceneLoader.h"
#include "platform/HeadlessDevice.h"
#include "platform/LocalAdverts.h"
#include "platform/MemorySavedValues.h"

namespace tapkitchen {

namespace fs = std::filesystem;

int SceneValidator::validate(const std::vector<std::string>& files, std::ostream& out) {
    engine::MemorySavedValues saved;
    engine::LocalAdverts adverts;
    engine::HeadlessDevice device;
    struct NoAnalytics : engine::Analytics {
        void send(const std::string&, const std::string&, const std::string&) override {}
    } analytics;

    int bad = 0;
    std::unique_ptr<engine::Engine> e;
    try {
        e = std::make_unique<engine::Engine>(assetsDir_, engine::Services{&saved, &adverts, &analytics, &device});
    } catch (const engine::SceneError& err) {
        out << err.what() << "\n";
        return 1;
    }
    std::vector<std::string> targets = files;
    if (targets.empty()) {
        for (const auto& s : e->buildList()) targets.push_back(s.file);
        if (fs::is_directory(assetsDir_ + "/templates"))
            for (const auto& f : fs::directory_iterator(assetsDir_ + "/templates"))
                if (f.path().extension() == ".json") targets.push_back("templates/" + f.path().filename().string());
    }
    engine::SceneLoader loader(assetsDir_);
    for (const auto& given : targets) {
        // Files may be named relative to assets/ or as paths of their own.
        std::string file = given;
        if (!fs::exists(assetsDir_ + "/" + file) && fs::exists(given)) file = fs::absolute(given).string();
        try {
            const engine::Engine::SceneEntry* entry = nullptr;
            for (const auto& s : e->buildList())
                if (s.file == file) entry = &s;
            nlohmann::json doc = engine::SceneLoader::parseFile(
                file.starts_with("/") ? file : assetsDir_ + "/" + file, given);
            bool isTemplate = file.find("templates/") != std::string::npos && !entry;
            if (isTemplate) loader.templateRoot(file);
            else loader.loadScene(file, entry ? entry->name : "", entry ? entry->number : -1);
            out << "ok " << given << "\n";
        } catch (const engine::SceneError& err) {
            ++bad;
            out << err.what() << "\n";
        }
    }
    return bad;
}

}  // namespace tapkitchen
