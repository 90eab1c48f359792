// The recipe tables of a gameplay scene: every ingredient and every order.
// Sits on the main camera's object beside LevelHandling.
#pragma once

#include <vector>

#include "level/Items.h"
#include "level/Order.h"
#include "platform/Component.h"

namespace tapkitchen {

class OrderHandler : public engine::Component {
    TK_COMPONENT(OrderHandler)
public:
    std::vector<Items> AllItemsInGame;
    std::vector<Order> AllOrdersInGame;

    // The first recipe, in table order, for this order type; null when there is none.
    const Order* recipe(OrderTpye type) const;

    void reflect(engine::FieldVisitor& v) override {
        TK_FIELD(v, AllItemsInGame);
        TK_FIELD(v, AllOrdersInGame);
    }
};

}  // namespace tapkitchen
