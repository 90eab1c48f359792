// The orders of one scripted customer of a level.
#pragma once

#include "level/OrderTpye.h"

namespace tapkitchen {

struct CustomerInLevel {
    OrderTpye FirstType = OrderTpye::None;
    OrderTpye SecondType = OrderTpye::None;

    void reflect(engine::FieldVisitor& v) {
        TK_FIELD(v, FirstType);
        TK_FIELD(v, SecondType);
    }
};

}  // namespace tapkitchen
