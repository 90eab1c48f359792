/*
 * Finds the level controllers through whatever camera is the main one at the time of the call,
 * keeping no pointer between calls.
 */
#include "level/SceneControllers.h"

#include "level/LevelHandling.h"
#include "level/OrderHandler.h"
#include "level/TutorialNotifications.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"

namespace tapkitchen {

namespace {
// Null without a main camera, so callers test the result before use.
template <class T>
T* onMainCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->gameObject().getComponent<T>() : nullptr;
}
}  // namespace

LevelHandling* SceneControllers::levelHandling() { return onMainCamera<LevelHandling>(); }
OrderHandler* SceneControllers::orderHandler() { return onMainCamera<OrderHandler>(); }
TutorialNotifications* SceneControllers::tutorial() { return onMainCamera<TutorialNotifications>(); }

}  // namespace tapkitchen
