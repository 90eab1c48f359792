// One level of a restaurant, as the designer authored it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/CustomerInLevel.h"
#include "level/LevelType.h"

namespace tapkitchen {

struct Levels {
    std::string LevelName;
    LevelType myType = LevelType::CustomerBased;
    float timeOfLevel = 0;     // seconds; the clock starts here
    int32_t orderInLevel = 0;  // target of an OrderBased level
    int32_t coinsInLevel = 0;  // target of a TimeBased level
    std::vector<CustomerInLevel> myCustomers;

    void reflect(engine::FieldVisitor& v) {
        TK_FIELD(v, LevelName);
        TK_FIELD(v, myType);
        TK_FIELD(v, timeOfLevel);
        TK_FIELD(v, orderInLevel);
        TK_FIELD(v, coinsInLevel);
        TK_FIELD(v, myCustomers);
    }
};

}  // namespace tapkitchen
