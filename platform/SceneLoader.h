// Builds the objects of a scene or template file. The objects come back dormant
// (no hooks have run); references are resolved after the whole file is built,
// in one pass. Bad data throws SceneError with the file, the JSON pointer and
// what was expected.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "platform/GameObject.h"

namespace engine {

class SceneLoader {
public:
    explicit SceneLoader(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

    // Objects nest at most this deep in one file: far deeper than any scene, and
    // shallow enough for every walk down the tree to stay well within the stack.
    static constexpr int kMostNesting = 100;

    // Scene files: {"objects": [...]}. `sceneName` and `sceneNumber` let a
    // reference name its own scene explicitly.
    std::vector<std::unique_ptr<GameObject>> loadScene(const std::string& file, const std::string& sceneName,
                                                       int sceneNumber);
    // Template files hold exactly one object. The root is kept and copied on demand.
    GameObject& templateRoot(const std::string& file);
    static nlohmann::json parseFile(const std::string& path, const std::string& shownName);

private:
    struct Build;
    std::vector<std::unique_ptr<GameObject>> build(const std::string& file, const nlohmann::json& doc,
                                                   const std::string& sceneName, int sceneNumber, bool isTemplate);
    std::shared_ptr<const nlohmann::json> document(const std::string& file);
    struct Placement;
    void applySet(const Build& b, const Placement& p);
    void setObjectProperty(const Build& b, const std::string& ptr, const std::string& what, GameObject& target,
                           const std::string& name, const nlohmann::json& value);
    void setComponentField(const Build& b, const std::string& ptr, const std::string& where, GameObject& target,
                           const std::string& named, const nlohmann::json& value);
    // Why a template named by a field does not load, or nothing.
    std::string templateProblem(const std::string& file);

    std::string assetsDir_;
    std::map<std::string, std::unique_ptr<GameObject>> templates_;
    struct BuiltScene {
        std::shared_ptr<const nlohmann::json> doc;  // the reading it was built from
        std::vector<std::unique_ptr<GameObject>> roots;
    };
    std::map<std::tuple<std::string, std::string, int>, BuiltScene> scenes_;
    std::vector<std::string> loadingTemplates_;  // to refuse a template that contains itself
};

}  // namespace engine
