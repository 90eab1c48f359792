// One customer at the counter: its bubble, its patience, its deliveries and
// what it pays when it walks off.
#include <gtest/gtest.h>

#include <ostream>

#include "KitchenScene.h"
#include "core/Saved.h"
#include "platform/ParticleEffect.h"
#include "platform/SceneError.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/SpriteRenderer.h"

namespace tapkitchen {
namespace {

// Puts a single scripted customer at the counter and checks what time and deliveries do to it.
// playOne starts the level, waitingAt(2) plays on until the customer stands at point 2, the place
// the first arrival takes, and the tests then call completeMyOrder directly in place of cooking
// and serving. However the wait ends, hasTime turns false first, and the customer leaves the
// level's list and frees its place later. The parameterized tests vary what ended the wait and
// compare coins, counters and effects. The last test uses no kitchen and loads a faulty template
// by itself.
const engine::Color kGreen{0, 1, 0, 1}, kYellow{1, 235 / 255.0f, 4 / 255.0f, 1}, kRed{1, 0, 0, 1};

class CustomerTest : public KitchenScene {
protected:
    // A level that neither ends nor runs out while one customer is looked at.
    void playOne(OrderTpye first, OrderTpye second) {
        // Patience lasts 100 s, so a 600 s level with a target of 1000 coins outlasts any wait
        // here.
        select(0, levelOf(LevelType::TimeBased, {{first, second}}, 1000, 600));
        // Starting from 40 and not from zero shows that payments are added to the balance and do
        // not replace it.
        saved.write("Coins", 40);
        frames(1);
    }
    engine::GameObject& part(Customer& c, const std::string& path) { return *c.gameObject().find(path); }
    // Reads the part's own switch, not whether it can be seen, so a tick can still be checked
    // after the whole bubble is hidden.
    bool shown(Customer& c, const std::string& path) { return part(c, path).activeSelf(); }
    engine::SpriteRenderer& bar(Customer& c) { return *c.TimerBar.get(); }
    // A running count since the scene was loaded, so an expected 1 also rules out a second burst.
    int coinBursts(int point) { return lh().coinsSystem[static_cast<size_t>(point)]->plays; }
    // Plays until the customer has gone from the level's list (it walked off).
    bool walkedOff(Customer* c) {
        return runUntil(
            [&] {
                // The pointer is only compared, never followed, so it does not matter whether the
                // customer still exists.
                for (auto& x : lh().customers)
                    if (x.get() == c) return false;
                return true;
            },
            5);
    }
};

TEST_F(CustomerTest, ThePatienceBarTurnsYellowAfter24_4SecondsAndRedAfter49_6) {
    playOne(OrderTpye::bread, OrderTpye::None);
    Customer* c = waitingAt(2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(bar(*c).color, kGreen);
    const double arrived = now();
    const float width = bar(*c).size.x;
    struct Mark {
        double waited;
        engine::Color colour;
    };
    // The waits count from the arrival, not from the previous mark, so the marks must stay in
    // rising order. They lie 0.1 s on either side of the two colour changes.
    for (const Mark& m : {Mark{24.3, kGreen}, Mark{24.5, kYellow}, Mark{49.5, kYellow}, Mark{49.7, kRed}}) {
        ASSERT_TRUE(runUntil([&] { return now() - arrived >= m.waited; }, 60));
        EXPECT_EQ(bar(*c).color, m.colour) << "after " << m.waited << " s";
        // The bar's height falls by 0.01 a second from 1: after 24.3 s it is 0.757. The tolerance
        // equals 0.1 s of patience, which allows for stopping on a whole frame.
        EXPECT_NEAR(bar(*c).size.y, 1 - 0.01 * m.waited, 1e-3);
        EXPECT_EQ(bar(*c).size.x, width);
    }
}

TEST_F(CustomerTest, TheBubbleShowsEachOrderWithItsIngredientsAtTheirUpgradeLevel) {
    // Stored before the level starts, so the jam shows its level-1 picture; nothing is stored for
    // the bread, which keeps its plain one.
    saved.write("JamUpgrade", 1);
    playOne(OrderTpye::jamBread, OrderTpye::juice);
    Customer* c = waitingAt(2);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(shown(*c, "Bubble"));
    for (const char* icon : {"First/Plate", "First/Bread", "First/Jam", "Second/juice"})
        EXPECT_TRUE(shown(*c, std::string("Bubble/") + icon)) << icon;
    for (const char* icon : {"First/Cheese", "First/juice", "First/Tick", "Second/Plate", "Second/Bread", "Second/Tick"})
        EXPECT_FALSE(shown(*c, std::string("Bubble/") + icon)) << icon;
    EXPECT_EQ(part(*c, "Bubble/First/Jam").getComponent<engine::SpriteRenderer>()->picture.name, "emoji:1F352");
    EXPECT_EQ(part(*c, "Bubble/First/Bread").getComponent<engine::SpriteRenderer>()->picture.name, "emoji:1F35E");
    EXPECT_FALSE(c->FirstOrderDelivered);
    EXPECT_FALSE(c->SecondOrderDelivered);

    // Only the parts shown at this moment are gathered and must be on the standing layer; the
    // hidden tick is not among them, as the check after the delivery shows.
    for (engine::SpriteRenderer* s : c->gameObject().getComponentsInChildren<engine::SpriteRenderer>())
        EXPECT_EQ(s->sortingLayer, "CharacterStanding") << s->gameObject().path();
    // The second order goes first: the slots can be filled in either order, and the tick takes the
    // place of the icon.
    c->completeMyOrder(OrderTpye::juice);
    EXPECT_TRUE(shown(*c, "Bubble/Second/Tick"));
    EXPECT_FALSE(shown(*c, "Bubble/Second/juice"));
    EXPECT_EQ(part(*c, "Bubble/Second/Tick").getComponent<engine::SpriteRenderer>()->sortingLayer, "Default")
        << "shown later, it keeps its own layer";

    // This was the last open order, so the bubble closes and the layers go back to Default.
    c->completeMyOrder(OrderTpye::jamBread);
    EXPECT_FALSE(shown(*c, "Bubble"));
    for (engine::SpriteRenderer* s : c->gameObject().getComponentsInChildren<engine::SpriteRenderer>())
        EXPECT_EQ(s->sortingLayer, "Default") << s->gameObject().path();
}

TEST_F(CustomerTest, AnOrderWithoutARecipeIsReportedAndNotWaitedFor) {
    errorsExpected = true;
    playOne(OrderTpye::eggBread, OrderTpye::juice);  // the kitchen has no egg bread recipe
    Customer* c = waitingAt(2);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(world().errors().size(), 1u);
    EXPECT_NE(world().errors()[0].find("no recipe for eggBread"), std::string::npos) << world().errors()[0];
    // A slot that cannot be made is marked delivered at once; otherwise the customer could never
    // be fully served and would wait until its patience ran out.
    EXPECT_TRUE(c->FirstOrderDelivered);
    EXPECT_FALSE(shown(*c, "Bubble/First/Plate"));
    c->completeMyOrder(OrderTpye::juice);
    EXPECT_FALSE(c->hasTime) << "served with the one order it could get";
}

struct ServeCase {
    std::string name;
    OrderTpye first, second;
    std::vector<OrderTpye> deliveries;  // the customer leaves with the last one
    int coins;
};
void PrintTo(const ServeCase& c, std::ostream* os) { *os << c.name; }

class ServedCustomer : public CustomerTest, public ::testing::WithParamInterface<ServeCase> {};

TEST_P(ServedCustomer, LeavesWithItsLastOrderAndPaysForEveryOrder) {
    const ServeCase& k = GetParam();
    playOne(k.first, k.second);
    Customer* c = waitingAt(2);
    ASSERT_NE(c, nullptr);
    for (size_t i = 0; i < k.deliveries.size(); ++i) {
        c->CanTakeOrder = false;  // as the delivery in flight leaves it
        c->completeMyOrder(k.deliveries[i]);
        // OrderServed goes up with each delivery, not once per customer.
        EXPECT_EQ(lh().OrderServed, static_cast<int>(i) + 1);
        if (i + 1 < k.deliveries.size()) {
            EXPECT_TRUE(c->hasTime) << "still waiting after delivery " << i;
            EXPECT_TRUE(c->CanTakeOrder);
        }
    }
    EXPECT_FALSE(c->hasTime);
    EXPECT_EQ(c->CoinsToDeliver, k.coins);
    EXPECT_EQ(coinBursts(2), 1);
    EXPECT_EQ(effects(), std::vector<std::string>{"coinCollect"});
    // The stored balance changes in the same call as the last delivery. The HUD text and the
    // level's own counters are read only after a further 0.26 s.
    EXPECT_EQ(saved.read("Coins"), 40 + k.coins) << "the balance takes the coins at once";

    runFor(0.26);
    EXPECT_EQ(text("Canvas/Hud/CoinsText"), std::to_string(40 + k.coins));
    EXPECT_EQ(lh().CustomerServed, 1);
    EXPECT_EQ(lh().coinsInLevel, k.coins);
    EXPECT_TRUE(walkedOff(c));
    EXPECT_FALSE(lh().statusOfPoints[2]);
}

// A fully served customer pays 10 for each order, so two orders take the balance from 40 to 60.
// With the same order twice, one delivery may fill only one slot: the customer has to be still
// waiting after the first.
INSTANTIATE_TEST_SUITE_P(
    Orders, ServedCustomer,
    ::testing::Values(ServeCase{"OneOrder", OrderTpye::bread, OrderTpye::None, {OrderTpye::bread}, 10},
                      ServeCase{"TwoOrdersSecondFirst", OrderTpye::jamBread, OrderTpye::juice,
                                {OrderTpye::juice, OrderTpye::jamBread}, 20},
                      ServeCase{"TwoOrdersInTurn", OrderTpye::jamBread, OrderTpye::juice,
                                {OrderTpye::jamBread, OrderTpye::juice}, 20},
                      ServeCase{"TheSameOrderTwice", OrderTpye::bread, OrderTpye::bread,
                                {OrderTpye::bread, OrderTpye::bread}, 20}),
    [](const auto& info) { return info.param.name; });

TEST_F(CustomerTest, ADeliveryThatMatchesNoOutstandingOrderOnlyFreesTheCustomerToTakeOrders) {
    playOne(OrderTpye::jamBread, OrderTpye::juice);
    Customer* c = waitingAt(2);
    ASSERT_NE(c, nullptr);
    c->CanTakeOrder = false;
    c->completeMyOrder(OrderTpye::cheeseBread);
    // Even a delivery that fits nothing must set CanTakeOrder again, or the customer could not be
    // given the order it really wants.
    EXPECT_TRUE(c->CanTakeOrder);
    EXPECT_TRUE(c->hasTime);
    EXPECT_EQ(lh().OrderServed, 0);
    EXPECT_EQ(c->CoinsToDeliver, 0);
}

struct TimeOutCase {
    std::string name;
    OrderTpye first, second;
    std::vector<OrderTpye> delivered;
    bool served;
    int coins;
};
void PrintTo(const TimeOutCase& c, std::ostream* os) { *os << c.name; }

class CustomerOutOfPatience : public CustomerTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(CustomerOutOfPatience, LeavesServedWhenAnySlotIsDeliveredAndPaysWhatItGot) {
    const TimeOutCase& k = GetParam();
    playOne(k.first, k.second);
    Customer* c = waitingAt(2);
    ASSERT_NE(c, nullptr);
    for (OrderTpye o : k.delivered) c->completeMyOrder(o);
    const double arrived = now();
    // The limit lies a little above the full patience of 100 s, which is the bar's height of 1
    // used up at 0.01 a second.
    ASSERT_TRUE(runUntil([&] { return !c->hasTime; }, 110));
    EXPECT_NEAR(now() - arrived, 100, 0.1);
    EXPECT_FALSE(shown(*c, "Bubble"));
    // The burst and the sound follow from being served, not from the amount: a served customer
    // with an empty purse sets them off too.
    EXPECT_EQ(coinBursts(2), k.served ? 1 : 0);
    EXPECT_EQ(effects(), k.served ? std::vector<std::string>{"coinCollect"} : std::vector<std::string>{});

    runFor(0.3);
    EXPECT_EQ(lh().CustomerServed, k.served ? 1 : 0);
    EXPECT_EQ(saved.read("Coins"), 40 + k.coins);
    EXPECT_EQ(lh().coinsInLevel, k.coins);
    EXPECT_TRUE(walkedOff(c));
}

// An empty slot counts as delivered, so a one-order customer leaves as served with 0 coins even
// though it got nothing. With two real orders, one delivery is enough to be served but pays 5 and
// not the usual 10, and none leaves the customer unserved.
INSTANTIATE_TEST_SUITE_P(
    Orders, CustomerOutOfPatience,
    ::testing::Values(TimeOutCase{"OneOrderNothingDelivered", OrderTpye::bread, OrderTpye::None, {}, true, 0},
                      TimeOutCase{"TwoOrdersOneDelivered", OrderTpye::jamBread, OrderTpye::juice, {OrderTpye::juice}, true, 5},
                      TimeOutCase{"TwoOrdersNothingDelivered", OrderTpye::jamBread, OrderTpye::juice, {}, false, 0},
                      TimeOutCase{"NoOrders", OrderTpye::None, OrderTpye::None, {}, true, 0}),
    [](const auto& info) { return info.param.name; });

// How a customer came to turn away before a delivery in flight landed.
enum class TurnedAway { Served, OutOfPatience, LevelEnded };
// The late order is the one handed over after the customer has turned away; customersServed is the
// count expected once it has gone.
struct LateCase {
    std::string name;
    TurnedAway how;
    OrderTpye first, second;
    OrderTpye late;
    int customersServed;
};
void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }

class LateDelivery : public CustomerTest, public ::testing::WithParamInterface<LateCase> {};

TEST_P(LateDelivery, NeverPaysTwiceFreesThePlaceTwiceOrCountsTheCustomerTwice) {
    const LateCase& k = GetParam();
    // Only the case about the level's end gets a short level, 20 s, which is well below the 100 s
    // of patience, so the clock is sure to come first.
    select(0, levelOf(LevelType::TimeBased, {{k.first, k.second}}, 1000, k.how == TurnedAway::LevelEnded ? 20 : 600));
    frames(1);
    Customer* c = waitingAt(2);
    ASSERT_NE(c, nullptr);
    switch (k.how) {
        // One delivery is enough here because the case has None in its second slot; a case with
        // two orders would still be waiting.
        case TurnedAway::Served: c->completeMyOrder(k.first); break;
        case TurnedAway::OutOfPatience: ASSERT_TRUE(runUntil([&] { return !c->hasTime; }, 110)); break;
        case TurnedAway::LevelEnded: ASSERT_TRUE(runUntil([&] { return !c->hasTime; }, 30)); break;
    }
    // Taken after the customer has turned away, so whatever it earned by then is included and any
    // later change comes from the late deliveries.
    const int orders = lh().OrderServed, purse = c->CoinsToDeliver, bursts = coinBursts(2);
    const int coins = saved.read("Coins");
    const bool ticks[] = {shown(*c, "Bubble/First/Tick"), shown(*c, "Bubble/Second/Tick")};
    c->completeMyOrder(k.late);
    // Handed over twice, so a guard that lets just one late delivery through would also be
    // noticed.
    c->completeMyOrder(k.late);
    EXPECT_EQ(lh().OrderServed, orders);
    EXPECT_EQ(c->CoinsToDeliver, purse);
    EXPECT_EQ(coinBursts(2), bursts);
    EXPECT_EQ(shown(*c, "Bubble/First/Tick"), ticks[0]);
    EXPECT_EQ(shown(*c, "Bubble/Second/Tick"), ticks[1]);
    EXPECT_EQ(saved.read("Coins"), coins);

    ASSERT_TRUE(walkedOff(c));
    // Leaves time for a delayed second count or payment to show up.
    runFor(3);
    EXPECT_EQ(lh().CustomerServed, k.customersServed);
    EXPECT_EQ(saved.read("Coins"), coins);
    // Freed once: the places taken are exactly those of the customers present.
    int taken = 0;
    // Point 2 cannot simply be expected free, since a new customer may have taken it by now.
    // Comparing the number of taken places with the customers present holds either way.
    for (bool t : lh().statusOfPoints) taken += t;
    EXPECT_EQ(taken, static_cast<int>(lh().customers.size()));
}

// In the last two cases the late order was really wanted and never delivered, so it is refused
// because the customer has turned away and not because the slot is full.
INSTANTIATE_TEST_SUITE_P(
    Customers, LateDelivery,
    ::testing::Values(LateCase{"AfterItsLastOrder", TurnedAway::Served, OrderTpye::bread, OrderTpye::None, OrderTpye::bread, 1},
                      LateCase{"AfterItsPatienceRanOut", TurnedAway::OutOfPatience, OrderTpye::jamBread, OrderTpye::juice,
                               OrderTpye::juice, 0},
                      LateCase{"AfterTheLevelEnded", TurnedAway::LevelEnded, OrderTpye::jamBread, OrderTpye::juice,
                               OrderTpye::jamBread, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(CustomerTest, DuringTheTutorialHoldCustomersKeepWaitingWithTheirPatienceHeld) {
    playOne(OrderTpye::bread, OrderTpye::None);
    Customer* c = waitingAt(2);
    ASSERT_NE(c, nullptr);
    gm().Tutorial = true;
    gm().Timer = false;  // the guide holds the level
    const float before = bar(*c).size.y;
    // Without the hold, two seconds would take 0.02 off the bar.
    runFor(2);
    EXPECT_TRUE(c->hasTime);
    EXPECT_FLOAT_EQ(bar(*c).size.y, before) << "a child learning the kitchen loses no customer";

    // Timer is still false from above, so the Tutorial flag alone was keeping the customer at the
    // counter.
    gm().Tutorial = false;  // a level that stops outside the tutorial sends them away, unserved
    frames(1);
    EXPECT_FALSE(c->hasTime);
    EXPECT_EQ(coinBursts(2), 0);
}

}  // namespace
}  // namespace tapkitchen

namespace tapkitchen {
namespace {

TEST(CustomerTemplateTest, WithoutTheLooksItShowsIsRefusedWithOneMessage) {
    // Declared before the loader so that it exists while objects are made and is destroyed after
    // the loader.
    engine::World world;  // the loader's objects belong to a run
    engine::SceneLoader loader(TK_FIXTURES_DIR "/kitchen");
    try {
        loader.templateRoot("templates/Faceless.json");
        FAIL() << "a customer with nothing to show loaded";
    } catch (const engine::SceneError& e) {
        // The whole message is compared, including the path that leads to the faulty component:
        // the first component of the first object in the template.
        EXPECT_EQ(std::string(e.what()),
                  "templates/Faceless.json: /objects/0/components/0: AllCharacters needs at least one look");
    }
}

}  // namespace
}  // namespace tapkitchen
