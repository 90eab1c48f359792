// The kind of target a level has. Every level also has a time limit.
#pragma once

#include "platform/Reflect.h"

namespace tapkitchen {

enum class LevelType { CustomerBased, OrderBased, TimeBased };

}  // namespace tapkitchen

template <>
struct engine::EnumTraits<tapkitchen::LevelType> {
    static const EnumInfo& info() {
        static const EnumInfo i{"LevelType", {{0, "CustomerBased"}, {1, "OrderBased"}, {2, "TimeBased"}}};
        return i;
    }
};
