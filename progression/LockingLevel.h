// A level button of a level selection. Its object's name is the level's saved
// key; the button shows locked unless that key holds 1 (the restaurant's first
// level is always open), plays the unlock
// animation and sound on the first visit after unlocking, and passes a press on
// to the level selection. It also carries the restaurant-unlock controls and
// their popup.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"

namespace tapkitchen {

class LockingLevel : public engine::Component {
    TK_COMPONENT(LockingLevel)
public:
    engine::Ref<engine::Image> myImage;
    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::Animator> myAnimator;
    int32_t MyNumber = 0;
    int32_t MyTarget = 0;
    int32_t MyValue = 0;
    engine::ObjectRef popup;
    engine::ObjectRef myLock;

    void OnButtonPress();
    void OnBtnClick1();
    void OnBtnClick2();
    void OnBtnClick3();
    void OnBtnClick4();
    void OnBtnClick5();
    void OnBtnClick6();
    void OnBtnClick7();
    void OnBtnClick8();
    void PopupGetFalse();
    void OnBtnCross();

    // The saved value under the level key (the object's name) holds exactly 1.
    bool unlocked() const;

    void start() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    // One unlock-animation flag: the unlocked look once it is set, else sets it and plays the unlock.
    void showUnlock(const std::string& flagKey);
    // The unlocked look: plain white, pressable, no lock.
    void showOpen();
    void unlockRestaurant(int restaurant);
};

}  // namespace tapkitchen
