// The recipe of one order type.
#pragma once

#include <cstdint>
#include <vector>

#include "level/AllItems.h"
#include "level/OrderTpye.h"

namespace tapkitchen {

struct Order {
    OrderTpye orderName = OrderTpye::None;
    std::vector<AllItems> myItems;
    bool hasPlate = false;  // the bubble shows a plate under the ingredients
    int32_t CoinsOfOrder = 0;

    void reflect(engine::FieldVisitor& v) {
        TK_FIELD(v, orderName);
        TK_FIELD(v, myItems);
        TK_FIELD(v, hasPlate);
        TK_FIELD(v, CoinsOfOrder);
    }
};

}  // namespace tapkitchen
