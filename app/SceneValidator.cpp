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
            // A build-list scene keeps its name and number however it was named on the command line.
            const engine::Engine::SceneEntry* entry = nullptr;
            std::error_code ec;
            for (const auto& s : e->buildList())
                if (fs::equivalent(fs::path(file).is_absolute() ? fs::path(file) : fs::path(assetsDir_) / file,
                                   fs::path(assetsDir_) / s.file, ec))
                    entry = &s;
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
