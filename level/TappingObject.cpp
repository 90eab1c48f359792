/*
 * Runs one kitchen station: it answers presses, cooks and burns its item on timers, and passes the
 * item to another station or a customer. Each update handles the press first, then the cook timer,
 * the burn timer and the self-starting stations. An item moves when CheckForAvailibilty picks a
 * target and fillOn fills an entry in that target's myActionList, so stations write straight into
 * each other's state. A finished order leaves through deliverOrder, which flies a copy to the
 * customer. ResetMeOnTap then empties the station for its next item.
 */
#include "level/TappingObject.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Saved.h"
#include "core/SoundManager.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "level/OrderHandler.h"
#include "level/SceneControllers.h"
#include "level/TutorialNotifications.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Tweens.h"

namespace tapkitchen {

namespace {

// An item burns 10 s after it is cooked, whatever the upgrade level.
constexpr float kBurnRate = 0.1f;

// How a station answers a press: it takes the tap, or it cannot now.
constexpr const char* kSquash = "squash";
constexpr const char* kShake = "shake";

GameManager& game() { return *GameManager::Instance(); }

TutorialNotifications* tutorial() { return SceneControllers::tutorial(); }

// The entry of a per-level list for the upgrade level saved under `key`. A level
// beyond the authored entries uses the last one.
template <class T>
const T* atLevel(const std::vector<T>& perLevel, const std::string& key) {
    // Null for an empty list; setOwnPicture then leaves the sprite as it is and cookRate subtracts
    // nothing.
    if (perLevel.empty()) return nullptr;
    return &perLevel[Saved::level(key, perLevel.size())];
}

// The object's own sprite, not its children's.
void setOwnPicture(const engine::ObjectRef& object, const engine::Picture* picture) {
    if (!picture || !object) return;
    if (auto* sprite = object->getComponent<engine::SpriteRenderer>()) sprite->picture = *picture;
}

void setActive(const engine::ObjectRef& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}

// Null for an index outside the list, which callers treat as a station that has no such slot.
ActionPerformOnMe* entryOf(TappingObject& station, int index) {
    if (index < 0 || index >= static_cast<int>(station.myActionList.size())) return nullptr;
    return &station.myActionList[static_cast<size_t>(index)];
}

// A slot that does not exist counts as empty, so an entry that depends on it never becomes free,
// while one locked by it is never locked.
bool filled(TappingObject& station, int index) {
    const ActionPerformOnMe* e = entryOf(station, index);
    return e && e->actionPerformed;
}

}  // namespace

// Run-time fields are visited along with the scene data, but start sets several of them afresh,
// among them AllowedForWork, tapped, itemIsReady and myCurrentIndex, so loaded values for those do
// not last.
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

void TappingObject::start() {
    myCollider = gameObject().getComponent<engine::BoxCollider2D>();
    myCamera = engine::Camera::main();
    tapped = false;
    AllowedForWork = false;
    if (!initialLock) {
        AllowedForWork = true;
        if (hasUpgrade) UpgradeCheck();
    } else if (Saved::read(unlockingString) >= 0) {
        // UnlockMe makes its own check against objectValueForUnlocking, so the station can still
        // stay locked after this call.
        UnlockMe();
    }
    // Whatever a target held of this station's item in an earlier round is gone.
    if (willPerformActionOn == PerformingAction::OnItem)
        for (const auto& target : actionPerfomOn)
            if (TappingObject* t = target.get())
                if (ActionPerformOnMe* e = entryOf(*t, indexOfActionToSelect)) e->actionPerformed = false;
    // An OnOther station starts empty and refuses taps until fillOn sets this flag; other kinds
    // need nothing handed in.
    startedTheItem = startType != StartType::OnOther;
    // update lets a tap through only when the item is ready. With no timer there is nothing to
    // wait for, and with OnItemAfterTimer the tap is what starts the timer, so both must begin as
    // ready.
    itemIsReady = timerType == TimerType::None || willPerformActionOn == PerformingAction::OnItemAfterTimer;
    itemIsBurn = false;
    // Names the slot whose picture changes when cooking or burning ends; a station that hands an
    // item over replaces it with its own index.
    myCurrentIndex = indexOfActionToSelect;
}

void TappingObject::update() {
    const GameManager& gm = game();
    // Leaving here skips the timers below as well as the presses, so cooking and burning stand
    // still and carry on from the same fill later.
    if (!(gm.Tutorial || (gm.Timer && !gm.ForUI))) return;
    const bool pressed = engine::Input::pointerPressed() && pressedOnMe();
    // A locked station only shakes when pressed; its timers and self-start are never reached.
    if (!AllowedForWork) {
        if (pressed) notNow();
        return;
    }

    // These two flags hold back taps only. The timers further down keep running, so an item can
    // still finish or burn meanwhile.
    if (!stopMyWorking && !delivering) {
        if (pressed) {
            // Asked before the single tap, because the second press of a pair must empty the
            // station rather than use it. The first press of the pair has already gone on to act
            // as a normal tap.
            if (doubleTapToReset && CheckDoubleClicked()) {
                if (TutorialNotifications* guide = tutorial()) {
                    if (gm.Tutorial) guide->ObjectDoubleTapped();
                    else guide->CLoseBurnPopUp();
                }
                // Must be asked before ResetMeOnTap, which clears the very flags holdsSomething
                // reads.
                if (holdsSomething()) throwAway();
                else notNow();
                ResetMeOnTap();
                return;
            }
            if (!tapped && hasTappingFunction && itemIsReady && !itemIsBurn) {
                // The box stays off until the finger lifts, so one press is one tap.
                tapped = true;
                setBoxEnabled(false);
                // The index is -1 when no target is free. Delivering to a customer and starting a
                // timer do not need a target, so tap itself decides whether that matters.
                if (tap(CheckForAvailibilty())) play(kSquash);
                else notNow();
            } else {
                notNow();
            }
        }
        if (engine::Input::pointerReleased() && tapped) {
            tapped = false;
            setBoxEnabled(true);
        }
    } else if (pressed) {
        notNow();
    }

    if (OnTheTimer) {
        engine::Image* cook = timerImage.get();
        // The image's fill is the clock, from 0 to 1. The frame that finds it full ends the
        // cooking, and a station without the image ends it on the first update.
        if (cook && cook->fillAmount() < 1) cook->setFillAmount(cook->fillAmount() + cookRate() * engine::Time::deltaTime());
        else cookTimerEnded();
    }
    if (OnTheBurn) {
        engine::Image* burn = burnTimerImage.get();
        if (burn && burn->fillAmount() < 1) burn->setFillAmount(burn->fillAmount() + engine::Time::deltaTime() * kBurnRate);
        else burnItem();
    }
    // A self-starting station begins again as soon as a target has room, and rests while none
    // does.
    if (startType == StartType::Auto && !stopMyWorking && !OnTheTimer && CheckForAvailibilty() >= 0) startCooking();
}

// With objectValueForUnlocking at 2, a saved 1 changes nothing and a saved 2 opens the station.
// The upgrade look is applied only after that, so a locked station does not show it.
void TappingObject::UnlockMe() {
    if (Saved::read(unlockingString) < objectValueForUnlocking) return;
    setActive(lockObject, false);
    setActive(objectToUnlock, true);
    AllowedForWork = true;
    if (hasUpgrade) UpgradeCheck();
}

void TappingObject::UpgradeCheck() {
    if (upgradeType == UpgradeType::ObjectBased) {
        // Turns on the object of the saved level and turns none off, so the others keep the state
        // they had.
        if (const engine::ObjectRef* look = atLevel(objectToUpgrade, upgradeString)) setActive(*look, true);
    } else {
        const engine::Picture* picture = atLevel(spriteToChangeOnUpgrade, upgradeString);
        // Here the objects are not one per level: all of them get the same picture, the one for
        // the saved level.
        for (const auto& object : objectToUpgrade) setOwnPicture(object, picture);
    }
    if (startType == StartType::Auto && !stopMyWorking && timerType != TimerType::None) startCooking();
}

// Both fills go back to 0 here because cookTimerEnded only shows the burn image and does not
// rewind it. Clearing itemIsReady makes update refuse taps until the cooking ends.
void TappingObject::SetTimerOn() {
    if (engine::Image* cook = timerImage.get()) cook->setFillAmount(0);
    if (timerType == TimerType::Burn)
        if (engine::Image* burn = burnTimerImage.get()) burn->setFillAmount(0);
    setActive(timerObject, true);
    OnTheTimer = true;
    OnTheBurn = false;
    itemIsReady = false;
    itemIsBurn = false;
}

// Skips the wait: the item is ready with its cooked picture within this call. Where timerType is
// Burn and NoBurn is off, burning starts at once from an empty image.
void TappingObject::QuickCook() {
    OnTheTimer = false;
    itemIsReady = true;
    if (ActionPerformOnMe* e = entryOf(*this, myCurrentIndex))
        setOwnPicture(e->performActionOn, atLevel(e->Cooked, e->UpgradeString));
    if (engine::Image* burn = burnTimerImage.get()) burn->setFillAmount(0);
    setActive(timerObject, true);
    if (timerType == TimerType::Burn && !game().NoBurn) OnTheBurn = true;
    else setActive(timerObject, false);
}

// Empties this station after a hand-over, a delivery or a double tap, without touching its
// targets. Only TurnOn entries have their object hidden. Setting itemIsReady lets a Manual station
// be tapped again, while an OnOther station loses startedTheItem and waits for the next hand-over.
void TappingObject::ResetMeOnTap() {
    for (ActionPerformOnMe& e : myActionList) {
        if (!e.actionPerformed) continue;
        e.actionPerformed = false;
        if (e.actionType == ActionType::TurnOn) setActive(e.performActionOn, false);
    }
    if (startType == StartType::OnOther) startedTheItem = false;
    if (timerType != TimerType::None) setActive(timerObject, false);
    // tap sends nothing while the type is None, so an emptied station cannot deliver its last
    // order again.
    myType = OrderTpye::None;
    OnTheTimer = false;
    OnTheBurn = false;
    itemIsReady = true;
    itemIsBurn = false;
    if (timerType == TimerType::Burn)
        if (engine::Image* burn = burnTimerImage.get()) burn->gameObject().setActive(false);
}

// Counts presses, so it must be called once per press. With clickdelay 0.5, a press at 10.0 sets
// clicked to 1 and clicktime to 10.0; one at 10.3 makes clicked 2 and returns true, while one at
// 10.8 would count as a new first press.
bool TappingObject::CheckDoubleClicked() {
    const float t = static_cast<float>(engine::Time::time());
    if (t - clicktime > clickdelay) {
        clicked = 1;
        clicktime = t;
    } else {
        clicked += 1;
        if (clicked == 1) clicktime = t;
    }
    if (clicked > 1 && t - clicktime < clickdelay) {
        // Both go back to 0 so that a quick third press starts a new pair instead of completing a
        // second double tap.
        clicked = 0;
        clicktime = 0;
        return true;
    }
    if (clicked > 2) clicked = 0;
    else if (t - clicktime > 1) clicked = 0;
    return false;
}

// Returns a position in actionPerfomOn, not in a target's action list, or -1. The first target in
// list order wins, so the authored order is the order in which places fill up.
int TappingObject::CheckForAvailibilty() {
    for (size_t k = 0; k < actionPerfomOn.size(); ++k) {
        TappingObject* target = actionPerfomOn[k].get();
        if (!target || !target->AllowedForWork) continue;
        const ActionPerformOnMe* e = entryOf(*target, indexOfActionToSelect);
        if (!e || e->actionPerformed) continue;
        bool free = true;
        // The slot may hang on another slot of the same target. With IndexDependOn 0,
        // DependOnOther is free only once slot 0 is filled, and LockIfOther only while slot 0 is
        // empty.
        switch (e->actionState) {
            case ActionState::Indiviual: break;
            case ActionState::DependOnOther: free = filled(*target, e->IndexDependOn); break;
            case ActionState::LockIfOther: free = !filled(*target, e->IndexDependOn); break;
        }
        if (free) return static_cast<int>(k);
    }
    return -1;
}

// Works out the order from the filled entries by matching their UpgradeString with the item names
// in the recipe tables. fillOn calls it after each item added to a delivering station, so the type
// follows the contents.
void TappingObject::setMyOrderType() {
    const OrderHandler* recipes = SceneControllers::orderHandler();
    if (!recipes || recipes->AllOrdersInGame.empty()) return;
    std::vector<std::string> held;
    for (const ActionPerformOnMe& e : myActionList)
        if (e.actionPerformed) held.push_back(e.UpgradeString);
    const auto holds = [&](AllItems item) {
        // The enum value serves as the index, so AllItemsInGame must list its items in the order
        // of AllItems.
        const auto i = static_cast<size_t>(item);
        return i < recipes->AllItemsInGame.size() &&
               std::find(held.begin(), held.end(), recipes->AllItemsInGame[i].itemPlayerPrefStringName) != held.end();
    };
    // Items that make no known order pass for the first order of the table.
    myType = recipes->AllOrdersInGame.front().orderName;
    // Equal size plus every recipe item held makes the match exact: with two items held, a
    // one-item recipe fails on size even if its item is there, and so does a three-item one.
    for (const Order& order : recipes->AllOrdersInGame)
        if (order.myItems.size() == held.size() && std::all_of(order.myItems.begin(), order.myItems.end(), holds)) {
            myType = order.orderName;
            return;
        }
}

// Needs a customer that is not null. The station refuses presses from here until land clears
// delivering.
void TappingObject::DeliverToCharacter(engine::Vec3 pos, Customer* cs, OrderTpye ot) {
    cs->CanTakeOrder = false;  // one flight at a time per customer
    delivering = true;
    engine::GameObject* source = deliveringObject.get();
    // Copied before ResetMeOnTap, which hides the entries that give the order its look.
    engine::GameObject* copy = source ? engine::Engine::get().instantiate(*source, source->position()) : nullptr;
    if (copy)
        for (auto* sprite : copy->getComponentsInChildren<engine::SpriteRenderer>(true)) sprite->sortingOrder += 100;
    ResetMeOnTap();  // the copy carries the look of the order from here on

    // The customer, the station or the copy may be gone before the flight ends, so land captures
    // references and looks each one up again instead of keeping raw pointers.
    const engine::Ref<Customer> customer = cs;
    const engine::Ref<TappingObject> self = this;
    const engine::ObjectRef flight = copy;
    auto land = [customer, self, flight, ot] {
        if (Customer* c = customer.get()) c->completeMyOrder(ot);
        engine::Engine::get().destroy(flight.get());
        if (TappingObject* s = self.get()) s->delivering = false;
    };
    if (!copy) {
        land();  // nothing to fly: the order arrives at once
        return;
    }
    // The copy moves for 0.25 seconds and shrinks to half size in the first 0.1; the order counts
    // as delivered only on arrival.
    engine::Tweens::move(*copy, pos, 0.25f)
        .setEase(engine::Ease::Linear)
        .setOnStart([flight] {
            if (engine::GameObject* o = flight.get()) engine::Tweens::scale(*o, engine::Vec3{0.5f, 0.5f, 0.5f}, 0.1f);
        })
        .setOnComplete(land);
}

// Without a camera or a box the station is never pressed.
bool TappingObject::pressedOnMe() const {
    const engine::Camera* camera = myCamera.get();
    const engine::BoxCollider2D* box = myCollider.get();
    if (!camera || !box) return false;
    engine::Vec3 p = camera->screenToWorld(engine::Input::pointerPosition());
    p.z = 0;
    return box->overlapPoint(p);
}

void TappingObject::setBoxEnabled(bool enabled) {
    if (engine::BoxCollider2D* box = myCollider.get()) box->setEnabled(enabled);
}

// Returns whether the station took the press, which update shows as a squash or a shake. The index
// must come from CheckForAvailibilty or be -1, since it is used on actionPerfomOn with no upper
// check.
bool TappingObject::tap(int index) {
    TappingObject* target = index >= 0 ? actionPerfomOn[static_cast<size_t>(index)].get() : nullptr;
    const GameManager& gm = game();
    switch (startType) {
        case StartType::OnOther:
            if (!startedTheItem) return false;
            if (willPerformActionOn == PerformingAction::OnCharacter) {
                // The type is tested first, so an empty station does not search the customers.
                const bool sent = myType != OrderTpye::None && deliverOrder();
                if (gm.Tutorial)
                    if (TutorialNotifications* guide = tutorial()) guide->ObjectTapped();
                return sent;
            }
            if (willPerformActionOn == PerformingAction::OnItem && target) {
                // The target is filled before this station is emptied, and the sound plays in
                // between.
                tapHandOver(*target);
                playTapSound();
                ResetMeOnTap();
                return true;
            }
            return false;
        case StartType::Manual:
            if (willPerformActionOn == PerformingAction::OnItemAfterTimer && timerType != TimerType::None) {
                // The tap only starts the cooking; the item moves on later, when cookTimerEnded
                // calls timerHandOver.
                startCooking();
                if (gm.Tutorial)
                    if (TutorialNotifications* guide = tutorial()) guide->ObjectTappedWithTimer();
                playTapSound();
                return true;
            }
            if (willPerformActionOn == PerformingAction::OnItem && target) {
                // Only a place that takes items in gets one; a source whose first free
                // target is not such a place throws its item away.
                if (target->startType == StartType::OnOther) {
                    tapHandOver(*target);
                    SoundManager::PlayEffectOnCurrent(myTappingSound);
                } else {
                    target->myCurrentIndex = indexOfActionToSelect;
                }
                ResetMeOnTap();
                return true;
            }
            return false;
        case StartType::Auto:
            return false;
    }
    return false;
}

// Taps, hand-overs and self-starts all come through here, and the setting is read each time, so a
// change applies from the next item on.
void TappingObject::startCooking() {
    if (game().QucikCooking) QuickCook();
    else SetTimerOn();
}

void TappingObject::cookTimerEnded() {
    OnTheTimer = false;
    itemIsReady = true;
    SoundManager::PlayEffectOnCurrent(BakedSound);
    if (ActionPerformOnMe* e = entryOf(*this, myCurrentIndex))
        setOwnPicture(e->performActionOn, atLevel(e->Cooked, e->UpgradeString));
    if (game().Tutorial)
        if (TutorialNotifications* guide = tutorial()) guide->TurnHand();
    // A station that can burn keeps its item and waits for a tap, with or without NoBurn, so it
    // returns before the automatic hand-over below.
    if (timerType == TimerType::Burn) {
        if (game().NoBurn) {
            setActive(timerObject, false);
        } else {
            // ResetMeOnTap switched this image off, so it has to be shown again for each item.
            if (engine::Image* burn = burnTimerImage.get()) burn->gameObject().setActive(true);
            OnTheBurn = true;
        }
        return;
    }
    setActive(timerObject, false);
    if (willPerformActionOn == PerformingAction::OnItemAfterTimer) timerHandOver();
}

void TappingObject::burnItem() {
    OnTheBurn = false;
    // From here update refuses single taps; on a station with doubleTapToReset, a double tap
    // throws the item away.
    itemIsBurn = true;
    SoundManager::PlayEffectOnCurrent(BurnedSound);
    ActionPerformOnMe* e = entryOf(*this, myCurrentIndex);
    if (e) setOwnPicture(e->performActionOn, atLevel(e->overCooked, e->UpgradeString));
    setActive(timerObject, false);
    if (engine::GameObject* item = e ? e->performActionOn.get() : nullptr)
        if (auto* source = item->getComponent<engine::AudioSource>()) source->stop();
    if (SoundManager* sound = SoundManager::instance().get()) sound->PlayEffect(sound->wrong);
    // Burns show the popup in every level, tutorial or not.
    if (TutorialNotifications* guide = tutorial()) guide->ShowBurnPopup();
}

// Fill per second, so the authored value slows cooking down: 0.9 leaves 0.1 and takes about 10
// seconds, 0.8 leaves 0.2 and takes about 5. An empty list gives 1, about one second.
float TappingObject::cookRate() const {
    const float* value = atLevel(timerUpgradeValue, upgradeString);
    return 1 - (value ? *value : 0);
}

// Every target reached here was chosen by CheckForAvailibilty, so it has the entry.
void TappingObject::fillOn(TappingObject& target, bool levelFromTarget) {
    // This station's index picks the slot in the target's list, so both must number their slots
    // alike.
    ActionPerformOnMe& e = target.myActionList[static_cast<size_t>(indexOfActionToSelect)];
    e.PerformMe();
    // Comes after PerformMe because it reads which entries are filled. Only a station that serves
    // customers needs an order type.
    if (target.willPerformActionOn == PerformingAction::OnCharacter) target.setMyOrderType();
    if (const engine::Picture* raw = atLevel(e.unCooked, levelFromTarget ? target.upgradeString : e.UpgradeString))
        if (engine::GameObject* item = e.performActionOn.get())
            for (auto* sprite : item->getComponentsInChildren<engine::SpriteRenderer>()) sprite->picture = *raw;
    target.startedTheItem = true;
    // What the target received decides which slot it fills further on: an entry with
    // ChangeIndexOnSet 3 makes the target aim at slot 3 of its own targets.
    if (target.setMyIndexFromSuccessor) target.indexOfActionToSelect = e.ChangeIndexOnSet;
}

void TappingObject::tapHandOver(TappingObject& target) {
    // Set before startCooking, since QuickCook reads it within the same call to choose the cooked
    // picture.
    target.myCurrentIndex = indexOfActionToSelect;
    fillOn(target, false);
    TutorialNotifications* guide = game().Tutorial ? tutorial() : nullptr;
    if (target.timerType != TimerType::None) {
        target.startCooking();
        if (guide) guide->ObjectTappedWithTimer();
    } else if (guide) {
        guide->ObjectTapped();
    }
}

// Fills one target, or makes one try per listed target. Each round asks again, because the target
// just filled no longer counts as free: with three OnOther targets and one taken, two rounds fill
// and the third finds nothing.
void TappingObject::timerHandOver() {
    const size_t rounds = performOnFirstAvailableOnly ? 1 : actionPerfomOn.size();
    for (size_t round = 0; round < rounds; ++round) {
        const int k = CheckForAvailibilty();
        if (k < 0) {
            if (performOnFirstAvailableOnly) return;  // nowhere to put it: the item stays here, ready
            continue;
        }
        TappingObject& target = *actionPerfomOn[static_cast<size_t>(k)].get();
        target.myCurrentIndex = indexOfActionToSelect;
        if (target.startType == StartType::OnOther) fillOn(target, true);
        if (SoundManager* sound = SoundManager::instance().get()) sound->StopLoop();
    }
    ResetMeOnTap();
}

// Gives the order to the earliest customer who still wants it and has no other delivery on the
// way; false when nobody does, and the station keeps the order.
bool TappingObject::deliverOrder() {
    LevelHandling* level = SceneControllers::levelHandling();
    if (!level) return false;
    // First come, first served.
    for (const engine::Ref<Customer>& waiting : level->customers) {
        Customer* c = waiting.get();
        if (!c || !c->hasTime || !c->CanTakeOrder) continue;
        // The first order goes before the second, so a customer who wants the same thing twice
        // gets the second one only once FirstOrderDelivered is set.
        const bool first = c->FirstOrder == myType && !c->FirstOrderDelivered;
        const bool second = c->SecondOrder == myType && !c->SecondOrderDelivered;
        if (!first && !second) continue;
        const engine::ObjectRef& plate = first ? c->FirstOrderPlate : c->SecondOrderPlate;
        // Without a plate the copy flies to the customer's own position.
        DeliverToCharacter(plate ? plate->position() : c->gameObject().position(), c,
                           first ? c->FirstOrder : c->SecondOrder);
        playTapSound();
        // The search has to end here: DeliverToCharacter has reset myType to None, and with no
        // copy to fly the customer has already received the order inside that call.
        return true;
    }
    return false;
}

// A burnt item counts even if no entry is marked as filled, so throwing it away gets a squash and
// not a shake.
bool TappingObject::holdsSomething() const {
    return itemIsBurn || std::any_of(myActionList.begin(), myActionList.end(),
                                     [](const ActionPerformOnMe& e) { return e.actionPerformed; });
}

// The animator is added on first use and kept. Setting the time to 0 restarts the clip, so quick
// presses each show their answer.
void TappingObject::play(const char* clip) {
    auto* look = gameObject().getComponent<engine::Animator>();
    if (!look) look = gameObject().addComponent<engine::Animator>();
    look->clip = clip;
    look->loop = false;
    look->time = 0;
    look->setEnabled(true);
}

void TappingObject::notNow() {
    play(kShake);
    SoundManager::NotNowOnCurrent();
}

// Gives only the look and sound of throwing away; ResetMeOnTap does the emptying.
void TappingObject::throwAway() {
    play(kSquash);
    if (SoundManager* sound = SoundManager::instance().get()) sound->ThrowAwayAt(gameObject().position());
}

void TappingObject::playTapSound() {
    SoundManager* sound = SoundManager::instance().get();
    if (!sound || !myTappingSound) return;
    // A looping sound runs on after the tap, until timerHandOver stops it when the item reaches a
    // target.
    if (isSoundLoop) sound->PlayLoop(myTappingSound);
    else sound->PlayEffect(myTappingSound);
}

}  // namespace tapkitchen
