// The kinds of order a customer can ask for; None is an empty slot.
#pragma once

#include "platform/Reflect.h"

namespace tapkitchen {

TK_ENUM(OrderTpye,
        None,
        bread,
        cheeseBread,
        eggBread,
        jamBread,
        jamCheeseBread,
        eggCheeseBread,
        jamCheeseEggBread,
        jamCheeseBreadBluberry,
        juice,
        chicken,
        fish,
        chickenRedSauce,
        fihBrownSauce,
        fishSalad,
        chickenSalad,
        fishSaladBrownSauceLemon,
        chickenSaladRedSauceLemon,
        cola)

}  // namespace tapkitchen
