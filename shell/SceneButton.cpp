#include "shell/SceneButton.h"

#include "core/SceneRoute.h"
#include "platform/ComponentRegistry.h"

namespace tapkitchen {

void SceneButton::Go() { SceneRoute::throughLoading(sceneNumber); }

void SceneButton::reflect(engine::FieldVisitor& v) { TK_FIELD(v, sceneNumber); }

}  // namespace tapkitchen

using tapkitchen::SceneButton;
TK_REGISTER(SceneButton, t.op("Go", &SceneButton::Go))
