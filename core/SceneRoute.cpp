/*
 * Picks who performs a scene change: the current World's own loader, else the installed one, else
 * the engine directly. Both public calls share this path and differ only in the counted flag.
 */
#include "core/SceneRoute.h"

#include "platform/Engine.h"
#include "platform/World.h"

namespace tapkitchen {

namespace {
// The run's route: the installed one unless a stand-in replaced it.
struct Route {
    SceneRoute::Loader loader;
};

void route(const SceneRoute::Loader& installed, int sceneNumber, bool counted) {
    const SceneRoute::Loader& own = engine::World::current().values<Route>().loader;
    const SceneRoute::Loader& loader = own ? own : installed;
    if (loader) loader(sceneNumber, counted);
    else engine::Engine::get().loadScene(sceneNumber);
}
}  // namespace

// Setting an empty loader brings the installed route back for this run.
void SceneRoute::setLoader(Loader loader) { engine::World::current().values<Route>().loader = std::move(loader); }
void SceneRoute::throughLoading(int sceneNumber) { route(installed_, sceneNumber, true); }
void SceneRoute::back(int sceneNumber) { route(installed_, sceneNumber, false); }

}  // namespace tapkitchen
