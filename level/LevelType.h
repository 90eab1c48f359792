// The kind of target a level has. Every level also has a time limit.
#pragma once

#include "platform/Reflect.h"

namespace tapkitchen {

TK_ENUM(LevelType, CustomerBased, OrderBased, TimeBased)

}  // namespace tapkitchen
