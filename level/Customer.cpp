#include "level/Customer.h"

#include "platform/ComponentRegistry.h"

namespace tapkitchen {

void Customer::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, AllCharacters);
    TK_FIELD(v, MyOrderBox);
    TK_FIELD(v, FirstOrderList);
    TK_FIELD(v, SecondOrderList);
    TK_FIELD(v, FirstOrderPlate);
    TK_FIELD(v, SecondOrderPlate);
    TK_FIELD(v, FirstOrderTick);
    TK_FIELD(v, SecondOrderTick);
    TK_FIELD(v, TimerBar);
    TK_FIELD(v, myPlaceX);
    TK_FIELD(v, standingIndex);
    TK_FIELD(v, FirstOrder);
    TK_FIELD(v, SecondOrder);
    TK_FIELD(v, FirstOrderDelivered);
    TK_FIELD(v, SecondOrderDelivered);
    TK_FIELD(v, hasTime);
    TK_FIELD(v, CanTakeOrder);
    TK_FIELD(v, CoinsToDeliver);
}

void Customer::onObjectGenerated(OrderTpye, OrderTpye, float, int) {}
void Customer::completeMyOrder(OrderTpye) {}
int Customer::GetCoinsOfOrder(OrderTpye) const { return 0; }
void Customer::update() {}
engine::Task Customer::StartTheCustomer() { co_return; }
void Customer::MovingToPoint() {}
void Customer::setMyOrderInBar() {}
void Customer::characterDone(bool) {}

}  // namespace tapkitchen

using tapkitchen::Customer;
TK_REGISTER(Customer, t.op("onObjectGenerated", &Customer::onObjectGenerated)
                          .op("completeMyOrder", &Customer::completeMyOrder))
