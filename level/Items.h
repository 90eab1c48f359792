// One ingredient: its key (upgrade level in the saved values, and its identity
// when a plate is matched against recipes) and its picture per upgrade level.
#pragma once

#include <string>
#include <vector>

#include "level/AllItems.h"
#include "platform/Assets.h"

namespace tapkitchen {

struct Items {
    AllItems myItem = AllItems::Bread;
    std::string itemPlayerPrefStringName;
    std::vector<engine::Picture> UpgradingImages;

    void reflect(engine::FieldVisitor& v) {
        TK_FIELD(v, myItem);
        TK_FIELD(v, itemPlayerPrefStringName);
        TK_FIELD(v, UpgradingImages);
    }
};

}  // namespace tapkitchen
