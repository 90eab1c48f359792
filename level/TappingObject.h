// A kitchen station: an ingredient source, a cooking place with a cook (and
// burn) timer, a plate that collects an order, or a station that produces by
// itself. Stations are linked by scene data: actionPerfomOn names the targets a
// station passes its item to, and myActionList holds the entries others fill here.
#pragma once

#include <string>
#include <vector>

#include "level/ActionPerformOnMe.h"
#include "level/OrderTpye.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"

namespace tapkitchen {

class Customer;

TK_ENUM(UpgradeType, ObjectBased, Sprite)
TK_ENUM(StartType, OnOther, Manual, Auto)
TK_ENUM(TimerType, None, Single, Burn)
TK_ENUM(PerformingAction, OnItem, OnCharacter, OnItemAfterTimer)

class TappingObject : public engine::Component {
    TK_COMPONENT(TappingObject)
public:
    bool initialLock = false;
    bool AllowedForWork = false;
    std::string unlockingString;
    engine::ObjectRef lockObject;
    engine::ObjectRef objectToUnlock;
    int objectValueForUnlocking = 0;
    bool hasUpgrade = false;
    std::string upgradeString;
    UpgradeType upgradeType = UpgradeType::ObjectBased;
    std::vector<engine::ObjectRef> objectToUpgrade;
    std::vector<engine::Picture> spriteToChangeOnUpgrade;
    bool hasTappingFunction = false;
    bool doubleTapToReset = false;
    StartType startType = StartType::Manual;
    TimerType timerType = TimerType::None;
    engine::ObjectRef timerObject;
    engine::Ref<engine::Image> timerImage;
    engine::Ref<engine::Image> burnTimerImage;
    std::vector<float> timerUpgradeValue;
    PerformingAction willPerformActionOn = PerformingAction::OnItem;
    OrderTpye myType = OrderTpye::None;
    engine::ObjectRef deliveringObject;
    bool setMyIndexFromSuccessor = false;
    int indexOfActionToSelect = 0;
    int myCurrentIndex = 0;
    std::vector<engine::Ref<TappingObject>> actionPerfomOn;
    bool hasAction = false;
    bool performOnFirstAvailableOnly = true;
    std::vector<ActionPerformOnMe> myActionList;
    engine::Clip myTappingSound;
    engine::Clip BakedSound;
    engine::Clip BurnedSound;
    engine::Clip timerSound;
    bool timerSoundbool = false;
    bool isSoundLoop = false;
    bool startedTheItem = false;
    engine::Ref<engine::BoxCollider2D> myCollider;
    engine::Ref<engine::Camera> myCamera;
    bool tapped = false;
    bool stopMyWorking = false;
    bool delivering = false;
    float clicked = 0;
    float clicktime = 0;
    float clickdelay = 0.5f;
    bool OnTheTimer = false;
    bool OnTheBurn = false;
    bool itemIsReady = false;
    bool itemIsBurn = false;

    void UnlockMe();
    void UpgradeCheck();
    void SetTimerOn();
    void QuickCook();
    void ResetMeOnTap();
    bool CheckDoubleClicked();
    // Index into actionPerfomOn of the first target that can take this station's item, or -1.
    int CheckForAvailibilty();
    void setMyOrderType();
    void DeliverToCharacter(engine::Vec3 pos, Customer* cs, OrderTpye ot);

    void start() override;
    void update() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    bool pressedOnMe() const;
    void setBoxEnabled(bool enabled);
    // Whether the tap moved something on.
    bool tap(int index);
    void startCooking();
    void cookTimerEnded();
    void burnItem();
    float cookRate() const;
    // Fills entry indexOfActionToSelect of the target; the raw look's upgrade level is
    // read under the entry's own key, or under the target's key for a timer hand-over.
    void fillOn(TappingObject& target, bool levelFromTarget);
    void tapHandOver(TappingObject& target);
    void timerHandOver();
    bool deliverOrder();
    void playTapSound();
    bool holdsSomething() const;
    // The station's answers to a press: squashed when it takes it, a shake and a
    // soft sound when it cannot now, a puff when food goes in the bin.
    void play(const char* clip);
    void notNow();
    void throwAway();
};

}  // namespace tapkitchen
