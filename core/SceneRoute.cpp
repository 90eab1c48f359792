#include "core/SceneRoute.h"

#include "platform/Engine.h"

namespace tapkitchen {

void SceneRoute::throughLoading(int sceneNumber) {
    if (loader_) loader_(sceneNumber);
    else engine::Engine::get().loadScene(sceneNumber);
}

}  // namespace tapkitchen
