#include "progression/LockingLevel.h"

#include <nlohmann/json.hpp>

#include "core/Saved.h"
#include "core/SavedKeys.h"
#include "core/SoundManager.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace tapkitchen {

void LockingLevel::start() {
    engine::GameObject& self = gameObject();
    myImage = self.getComponent<engine::Image>();
    myButton = self.getComponent<engine::Button>();
    myAnimator = self.getComponent<engine::Animator>();
    if (!self.children().empty()) myLock = self.children().front().get();
    if (myButton) myButton->addListener([me = engine::Ref<LockingLevel>(this)] {
        if (me) me->OnButtonPress();
    });

    if (!unlocked()) {
        // The child can always play the first level of a restaurant it has
        // entered, whatever an older or edited save holds under its key.
        if (MyNumber == 0) showOpen();
        return;
    }
    // The first visit after unlocking sets both flags and plays the animation and
    // sound twice; the animation brings the button to its pressable look.
    const Saved::Group together;
    showUnlock(self.name() + "First");
    showUnlock(self.name() + "Second");
}

bool LockingLevel::unlocked() const { return Saved::read(gameObject().name()) == 1; }

void LockingLevel::showUnlock(const std::string& flagKey) {
    if (Saved::read(flagKey) != 0) {
        showOpen();
        return;
    }
    Saved::write(flagKey, 1);
    if (myAnimator) myAnimator->setEnabled(true);
    if (SoundManager::instance() && SoundManager::instance()->UnlockSound)
        SoundManager::instance()->PlayEffect(SoundManager::instance()->UnlockSound);
}

void LockingLevel::showOpen() {
    if (myImage) myImage->color = engine::Color{1, 1, 1, 1};
    if (myButton) myButton->setEnabled(true);
    if (myLock) myLock->setActive(false);
}

void LockingLevel::OnButtonPress() {
    // The level selection controller sits on the main camera's object.
    engine::Camera* camera = engine::Camera::main();
    if (camera)
        for (const auto& c : camera->gameObject().components())
            if (c->typeName() == "_2Selection") {
                engine::ComponentRegistry::call(*c, "SelectedLevel", nlohmann::json::array({MyNumber, MyTarget, MyValue}));
                return;
            }
    engine::Engine::get().reportError(gameObject().path() + ": no _2Selection on the main camera to start the level");
}

void LockingLevel::OnBtnClick1() { unlockRestaurant(SavedKeys::Dinner); }
void LockingLevel::OnBtnClick2() { unlockRestaurant(SavedKeys::Hotdog); }
void LockingLevel::OnBtnClick3() { unlockRestaurant(SavedKeys::Broast); }
void LockingLevel::OnBtnClick4() { unlockRestaurant(SavedKeys::BBQ); }
void LockingLevel::OnBtnClick5() { unlockRestaurant(SavedKeys::Donut); }
void LockingLevel::OnBtnClick6() { unlockRestaurant(SavedKeys::Beef); }
void LockingLevel::OnBtnClick7() { unlockRestaurant(SavedKeys::Prowns); }
void LockingLevel::OnBtnClick8() { unlockRestaurant(SavedKeys::Fish); }

void LockingLevel::unlockRestaurant(const char* key) {
    Saved::write(key, 1);
    invoke("PopupGetFalse", 3);
    if (popup) popup->setActive(true);
}

void LockingLevel::PopupGetFalse() {
    if (popup) popup->setActive(false);
}

void LockingLevel::OnBtnCross() { PopupGetFalse(); }

void LockingLevel::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, myImage);
    TK_FIELD(v, myButton);
    TK_FIELD(v, myAnimator);
    TK_FIELD(v, MyNumber);
    TK_FIELD(v, MyTarget);
    TK_FIELD(v, MyValue);
    TK_FIELD(v, popup);
    TK_FIELD(v, myLock);
}

}  // namespace tapkitchen

using tapkitchen::LockingLevel;
TK_REGISTER(LockingLevel, t.op("OnButtonPress", &LockingLevel::OnButtonPress)
                              .op("OnBtnClick1", &LockingLevel::OnBtnClick1)
                              .op("OnBtnClick2", &LockingLevel::OnBtnClick2)
                              .op("OnBtnClick3", &LockingLevel::OnBtnClick3)
                              .op("OnBtnClick4", &LockingLevel::OnBtnClick4)
                              .op("OnBtnClick5", &LockingLevel::OnBtnClick5)
                              .op("OnBtnClick6", &LockingLevel::OnBtnClick6)
                              .op("OnBtnClick7", &LockingLevel::OnBtnClick7)
                              .op("OnBtnClick8", &LockingLevel::OnBtnClick8)
                              .op("PopupGetFalse", &LockingLevel::PopupGetFalse)
                              .op("OnBtnCross", &LockingLevel::OnBtnCross))
