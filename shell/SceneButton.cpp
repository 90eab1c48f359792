#include "shell/SceneButton.h"

#include "core/GameManager.h"
#include "core/SceneRoute.h"
#include "core/SoundManager.h"

namespace tapkitchen {

// Like every menu button, ignored while a popup is up or a scene change is under way.
void SceneButton::Go() {
    if (GameManager::Instance()->ForUI) return;
    SoundManager::ButtonSoundOnCurrent();
    SceneRoute::back(sceneNumber);
}

void SceneButton::reflect(engine::FieldVisitor& v) { TK_FIELD(v, sceneNumber); }

}  // namespace tapkitchen
