// The ingredients. OrderHandler.AllItemsInGame holds one entry per value, at
// the index equal to the value.
#pragma once

#include "platform/Reflect.h"

namespace tapkitchen {

TK_ENUM(AllItems, Bread, Jam, Cheese, Egg, Bluberry, juice, chicken, cola, salad, fish, redSauce, brownSauce, lemon)

}  // namespace tapkitchen
