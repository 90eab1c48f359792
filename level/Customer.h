// A customer: walks to its counter place, shows one or two orders in a bubble,
// waits while its patience bar shrinks, takes deliveries and walks off again,
// paying for what it got.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/OrderTpye.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"
#include "platform/Task.h"

namespace tapkitchen {

class LevelHandling;

class Customer : public engine::Component {
    TK_COMPONENT(Customer)
public:
    // Template data.
    std::vector<engine::ObjectRef> AllCharacters;
    engine::ObjectRef MyOrderBox;
    std::vector<engine::ObjectRef> FirstOrderList;
    std::vector<engine::ObjectRef> SecondOrderList;
    engine::ObjectRef FirstOrderPlate;
    engine::ObjectRef SecondOrderPlate;
    engine::ObjectRef FirstOrderTick;
    engine::ObjectRef SecondOrderTick;
    engine::Ref<engine::SpriteRenderer> TimerBar;
    // Optional: the step of a walking customer, and the faces it leaves with (happy when it
    // got something; sad when its patience ran out on nothing; none when the level ends).
    engine::Ref<engine::Animator> Walking;
    engine::ObjectRef HappyFace;
    engine::ObjectRef SadFace;

    // Run time.
    float myPlaceX = 0;
    int standingIndex = 0;
    OrderTpye FirstOrder = OrderTpye::None;
    OrderTpye SecondOrder = OrderTpye::None;
    bool FirstOrderDelivered = true;
    bool SecondOrderDelivered = true;
    bool hasTime = false;
    bool CanTakeOrder = true;
    int32_t CoinsToDeliver = 0;

    void onObjectGenerated(OrderTpye FOrder, OrderTpye Sorder, float place, int standingPoint);
    void completeMyOrder(OrderTpye order);
    int GetCoinsOfOrder(OrderTpye ot) const;

    void update() override;
    void reflect(engine::FieldVisitor& v) override;
    std::string validate() const override;

private:
    engine::Task StartTheCustomer();
    void MovingToPoint();
    void setMyOrderInBar();
    void characterDone(bool served);

    // Arrival at the counter place: the bubble shows and the wait begins.
    void arrived();
    void showOrder(OrderTpye order, bool& delivered, const std::vector<engine::ObjectRef>& icons,
                   const engine::ObjectRef& plate);
    void deliver(OrderTpye order, bool& delivered, const std::vector<engine::ObjectRef>& icons,
                 const engine::ObjectRef& plate, const engine::ObjectRef& tick);
    void setSortingLayerOfShown(const std::string& layer);
    void walk(bool walking);
    // A customer who got something leaves happy, cheering, and sends its coins to the counter.
    void leaveHappy(LevelHandling& level);
    // One of the looks no other customer at the counter wears, at random.
    size_t freeLook() const;

    bool leaving = false;  // characterDone has run: the customer neither pays nor leaves again
};

}  // namespace tapkitchen
