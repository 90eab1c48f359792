#include "progression/LockingLevel.h"

#include <nlohmann/json.hpp>

#include "core/Restaurants.h"
#include "core/Saved.h"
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
    if (myButton) {
        myButton->addListener([me = engine::Ref<LockingLevel>(this)] {
            if (me) me->OnButtonPress();
        });
        myButton->addRefusedListener(&SoundManager::NotNowOnCurrent);
    }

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

// The restaurant each unlock control opens; the scenes bind the controls by these names.
void LockingLevel::OnBtnClick1() { unlockRestaurant(2); }
void LockingLevel::OnBtnClick2() { unlockRestaurant(5); }
void LockingLevel::OnBtnClick3() { unlockRestaurant(7); }
void LockingLevel::OnBtnClick4() { unlockRestaurant(8); }
void LockingLevel::OnBtnClick5() { unlockRestaurant(3); }
void LockingLevel::OnBtnClick6() { unlockRestaurant(9); }
void LockingLevel::OnBtnClick7() { unlockRestaurant(4); }
void LockingLevel::OnBtnClick8() { unlockRestaurant(6); }

void LockingLevel::unlockRestaurant(int restaurant) {
    Saved::write(Restaurants::byNumber(restaurant)->unlockKey, 1);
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
