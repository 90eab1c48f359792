// An action entry: one slot of a station that another station fills when it
// hands an item over. Items are never objects of their own; an item on a
// station is a filled entry, drawn by the entry's performActionOn object.
#pragma once

#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Ref.h"
#include "platform/Reflect.h"

namespace tapkitchen {

TK_ENUM(ActionType, TurnOn, Animation)
TK_ENUM(ActionState, Indiviual, DependOnOther, LockIfOther)

struct ActionPerformOnMe {
    std::string actionName;  // for the designer only
    ActionType actionType = ActionType::TurnOn;
    engine::ObjectRef performActionOn;
    int ChangeIndexOnSet = 0;
    std::string UpgradeString;  // upgrade key, and the item's identity in order matching
    bool actionPerformed = false;
    ActionState actionState = ActionState::Indiviual;
    int IndexDependOn = 0;
    std::vector<engine::Picture> unCooked;
    std::vector<engine::Picture> Cooked;
    std::vector<engine::Picture> overCooked;

    // Fills the entry.
    void PerformMe();

    void reflect(engine::FieldVisitor& v) {
        TK_FIELD(v, actionName);
        TK_FIELD(v, actionType);
        TK_FIELD(v, performActionOn);
        TK_FIELD(v, ChangeIndexOnSet);
        TK_FIELD(v, UpgradeString);
        TK_FIELD(v, actionPerformed);
        TK_FIELD(v, actionState);
        TK_FIELD(v, IndexDependOn);
        TK_FIELD(v, unCooked);
        TK_FIELD(v, Cooked);
        TK_FIELD(v, overCooked);
    }
};

}  // namespace tapkitchen
