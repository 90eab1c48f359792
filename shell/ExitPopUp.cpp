/*
 * Hides both popup objects when the scene starts; afterwards one answer ends the app, and the
 * other hides them again and brings back the listed buttons.
 */
#include "shell/ExitPopUp.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace tapkitchen {

namespace {
void show(engine::ObjectRef& object, bool on) {
    // An unassigned reference is skipped, so the scene may leave an object out.
    if (object) object->setActive(on);
}
}  // namespace

void ExitPopUp::start() {
    show(ExitPopBg, false);
    show(blackTexture, false);
}

void ExitPopUp::YesButton() { engine::Engine::get().device().quit(); }

void ExitPopUp::NoButton() {
    show(ExitPopBg, false);
    show(blackTexture, false);
    for (engine::ObjectRef& button : arrayOfButtonsToHide) show(button, true);
}

void ExitPopUp::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, ExitPopBg);
    TK_FIELD(v, blackTexture);
    TK_FIELD(v, arrayOfButtonsToHide);
}

}  // namespace tapkitchen
