// The tutorial steps of one level: the index of the station the hand points at
// in each step, into the guide's station list.
#pragma once

#include <string>
#include <vector>

#include "platform/Reflect.h"

namespace tapkitchen {

struct TutorialLevel {
    std::string LevelName;  // for the level designer only
    bool hasTutorial = false;
    std::vector<int> NumberOfItems;

    void reflect(engine::FieldVisitor& v) {
        TK_FIELD(v, LevelName);
        TK_FIELD(v, hasTutorial);
        TK_FIELD(v, NumberOfItems);
    }
};

}  // namespace tapkitchen
