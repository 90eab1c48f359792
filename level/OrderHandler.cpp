/*
 * Finds a recipe; the pointer returned aims into AllOrdersInGame itself.
 */
#include "level/OrderHandler.h"

namespace tapkitchen {

const Order* OrderHandler::recipe(OrderTpye type) const {
    for (const Order& o : AllOrdersInGame)
        if (o.orderName == type) return &o;
    return nullptr;
}

}  // namespace tapkitchen
