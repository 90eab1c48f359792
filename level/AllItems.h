// The ingredients. OrderHandler.AllItemsInGame holds one entry per value, at
// the index equal to the value.
#pragma once

#include "platform/Reflect.h"

namespace tapkitchen {

enum class AllItems { Bread, Jam, Cheese, Egg, Bluberry, juice, chicken, cola, salad, fish, redSauce, brownSauce, lemon };

}  // namespace tapkitchen

template <>
struct engine::EnumTraits<tapkitchen::AllItems> {
    static const EnumInfo& info() {
        static const EnumInfo i{"AllItems",
                                {{0, "Bread"},
                                 {1, "Jam"},
                                 {2, "Cheese"},
                                 {3, "Egg"},
                                 {4, "Bluberry"},
                                 {5, "juice"},
                                 {6, "chicken"},
                                 {7, "cola"},
                                 {8, "salad"},
                                 {9, "fish"},
                                 {10, "redSauce"},
                                 {11, "brownSauce"},
                                 {12, "lemon"}}};
        return i;
    }
};
