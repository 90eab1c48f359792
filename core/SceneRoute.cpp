#include "core/SceneRoute.h"

#include "platform/Engine.h"

namespace tapkitchen {

namespace {
void route(const SceneRoute::Loader& loader, int sceneNumber, bool counted) {
    if (loader) loader(sceneNumber, counted);
    else engine::Engine::get().loadScene(sceneNumber);
}
}  // namespace

void SceneRoute::throughLoading(int sceneNumber) { route(loader_, sceneNumber, true); }
void SceneRoute::back(int sceneNumber) { route(loader_, sceneNumber, false); }

}  // namespace tapkitchen
