// Coins that fly from a customer who paid to the coin counter, which bounces as
// each one lands, so that a child sees where the money goes.
#pragma once

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

namespace tapkitchen {

class CoinFlight : public engine::Component {
    TK_COMPONENT(CoinFlight)
public:
    engine::Template Coin;                        // one flying coin
    engine::ObjectRef Counter;                    // where the coins land
    engine::Ref<engine::Animator> CounterBounce;  // played again on every landing
    int coins = 5;
    float flightTime = 0.25f;  // seconds from the customer to the counter
    float spacing = 0.06f;     // seconds between two coins setting off

    // Sends the coins from a place in the kitchen.
    void fly(const engine::Vec3& from);

    void reflect(engine::FieldVisitor& v) override;

private:
    engine::Task flight(engine::Vec3 from);
    void landed();
};

}  // namespace tapkitchen
