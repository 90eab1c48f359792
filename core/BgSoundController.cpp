#include "core/BgSoundController.h"

#include "platform/Engine.h"

namespace tapkitchen {

void BgSoundController::awake() {
    if (instance && instance.get() != this) {
        engine::Engine::get().destroy(&gameObject());
        return;
    }
    instance = this;
    engine::Engine::get().dontDestroyOnLoad(&gameObject());
}

}  // namespace tapkitchen
