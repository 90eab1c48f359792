/*
 * Keeps the surviving object in a per-world value, through which `awake` tells the first instance
 * from a later duplicate.
 */
#include "core/BgSoundController.h"

#include "platform/Engine.h"
#include "platform/World.h"

namespace tapkitchen {

namespace {
struct Playing {
    engine::Ref<BgSoundController> instance;
};
}  // namespace

engine::Ref<BgSoundController>& BgSoundController::instance() {
    return engine::World::current().values<Playing>().instance;
}

void BgSoundController::awake() {
    // The identity test keeps an instance from destroying itself if it wakes again.
    if (instance() && instance().get() != this) {
        engine::Engine::get().destroy(&gameObject());
        return;
    }
    instance() = this;
    engine::Engine::get().dontDestroyOnLoad(&gameObject());
}

}  // namespace tapkitchen
