// The kinds of order a customer can ask for; None is an empty slot.
#pragma once

#include "platform/Reflect.h"

namespace tapkitchen {

enum class OrderTpye {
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
    cola,
};

}  // namespace tapkitchen

template <>
struct engine::EnumTraits<tapkitchen::OrderTpye> {
    static const EnumInfo& info() {
        static const EnumInfo i{"OrderTpye",
                                {{0, "None"},
                                 {1, "bread"},
                                 {2, "cheeseBread"},
                                 {3, "eggBread"},
                                 {4, "jamBread"},
                                 {5, "jamCheeseBread"},
                                 {6, "eggCheeseBread"},
                                 {7, "jamCheeseEggBread"},
                                 {8, "jamCheeseBreadBluberry"},
                                 {9, "juice"},
                                 {10, "chicken"},
                                 {11, "fish"},
                                 {12, "chickenRedSauce"},
                                 {13, "fihBrownSauce"},
                                 {14, "fishSalad"},
                                 {15, "chickenSalad"},
                                 {16, "fishSaladBrownSauceLemon"},
                                 {17, "chickenSaladRedSauceLemon"},
                                 {18, "cola"}}};
        return i;
    }
};
