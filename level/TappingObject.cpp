#include "level/TappingObject.h"

#include "level/Customer.h"
#include "platform/ComponentRegistry.h"

namespace tapkitchen {

void TappingObject::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, initialLock);
    TK_FIELD(v, AllowedForWork);
    TK_FIELD(v, unlockingString);
    TK_FIELD(v, lockObject);
    TK_FIELD(v, objectToUnlock);
    TK_FIELD(v, objectValueForUnlocking);
    TK_FIELD(v, hasUpgrade);
    TK_FIELD(v, upgradeString);
    TK_FIELD(v, upgradeType);
    TK_FIELD(v, objectToUpgrade);
    TK_FIELD(v, spriteToChangeOnUpgrade);
    TK_FIELD(v, hasTappingFunction);
    TK_FIELD(v, doubleTapToReset);
    TK_FIELD(v, startType);
    TK_FIELD(v, timerType);
    TK_FIELD(v, timerObject);
    TK_FIELD(v, timerImage);
    TK_FIELD(v, burnTimerImage);
    TK_FIELD(v, timerUpgradeValue);
    TK_FIELD(v, willPerformActionOn);
    TK_FIELD(v, myType);
    TK_FIELD(v, deliveringObject);
    TK_FIELD(v, setMyIndexFromSuccessor);
    TK_FIELD(v, indexOfActionToSelect);
    TK_FIELD(v, myCurrentIndex);
    TK_FIELD(v, actionPerfomOn);
    TK_FIELD(v, hasAction);
    TK_FIELD(v, performOnFirstAvailableOnly);
    TK_FIELD(v, myActionList);
    TK_FIELD(v, myTappingSound);
    TK_FIELD(v, BakedSound);
    TK_FIELD(v, BurnedSound);
    TK_FIELD(v, timerSound);
    TK_FIELD(v, timerSoundbool);
    TK_FIELD(v, isSoundLoop);
    TK_FIELD(v, startedTheItem);
    TK_FIELD(v, myCollider);
    TK_FIELD(v, myCamera);
    TK_FIELD(v, tapped);
    TK_FIELD(v, stopMyWorking);
    TK_FIELD(v, delivering);
    TK_FIELD(v, clicked);
    TK_FIELD(v, clicktime);
    TK_FIELD(v, clickdelay);
    TK_FIELD(v, OnTheTimer);
    TK_FIELD(v, OnTheBurn);
    TK_FIELD(v, itemIsReady);
    TK_FIELD(v, itemIsBurn);
}

void TappingObject::start() {}
void TappingObject::update() {}
void TappingObject::UnlockMe() {}
void TappingObject::UpgradeCheck() {}
void TappingObject::SetTimerOn() {}
void TappingObject::QuickCook() {}
void TappingObject::ResetMeOnTap() {}
bool TappingObject::CheckDoubleClicked() { return false; }
int TappingObject::CheckForAvailibilty() { return -1; }
void TappingObject::setMyOrderType() {}
void TappingObject::DeliverToCharacter(engine::Vec3, Customer*, OrderTpye) {}

}  // namespace tapkitchen

using tapkitchen::TappingObject;
TK_REGISTER(TappingObject, t.op("UnlockMe", &TappingObject::UnlockMe)
                               .op("UpgradeCheck", &TappingObject::UpgradeCheck)
                               .op("SetTimerOn", &TappingObject::SetTimerOn)
                               .op("QuickCook", &TappingObject::QuickCook)
                               .op("ResetMeOnTap", &TappingObject::ResetMeOnTap)
                               .op("setMyOrderType", &TappingObject::setMyOrderType))
