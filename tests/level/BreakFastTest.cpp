// The BreakFast kitchen played through real taps: orders made station by
// station and served, the delivery order among customers, and whole levels won
// or lost.
#include "level/BreakFastKitchen.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "level/OrderHandler.h"
#include "level/TappingObject.h"
#include "tutorial/TutorialManager.h"

namespace tapkitchen {
namespace {

// Each test loads the kitchen at a level index, lets the callback given to start() rewrite that
// level's entry, and then taps through the autoplayer. What comes out is checked in three places:
// the LevelOutcome from play(), the live level and its customers, and the saved values. Saves that
// the kitchen must find on loading are written before start(); the counter's places and the
// autoplayer's serving switch are set after it, because start() loads the scene and makes a new
// autoplayer. Expected pay comes from the recipes through coinsOf(), which gives 0 for a type
// without a recipe, so no price is written into a test.
int coinsOf(OrderTpye type) {
    const Order* r = SceneControllers::orderHandler()->recipe(type);
    return r ? r->CoinsOfOrder : 0;
}

// --- one customer, served ------------------------------------------------------

struct ServedCase {
    const char* name;
    OrderTpye first, second;
    int orders;
};

// GoogleTest finds this overload by the argument's type and prints the case name in a failure
// instead of the struct's raw bytes.
void PrintTo(const ServedCase& c, std::ostream* os) { *os << c.name; }

class BreakFastCustomer : public BreakFastKitchen, public ::testing::WithParamInterface<ServedCase> {};

TEST_P(BreakFastCustomer, EveryOrderMadeByTapsIsDeliveredAndPaid) {
    const ServedCase& c = GetParam();
    // start(0) by itself only asks for level 1, so the later items have to be reached before it
    // loads the scene.
    reachLevels(1, 11);  // the juice, the jam, the cheese and the egg have arrived
    start(0, [&](Levels& l) {
        l.myType = LevelType::CustomerBased;
        l.myCustomers = {{c.first, c.second}};
    });
    // One place at the counter, so nobody else comes while this customer waits.
    level().CharacterStandingPoints.resize(1);
    ASSERT_TRUE(playUntil([&] { return !waiting().empty(); }, 10));
    engine::Ref<Customer> guest = waiting().front();
    // Both flags must turn true even in the OneOrder case, where the second order is None: an
    // order nobody placed has to count as delivered.
    ASSERT_TRUE(playUntil([&] { return guest->FirstOrderDelivered && guest->SecondOrderDelivered; }, 60));

    LevelOutcome r = player().play();
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.ordersServed, c.orders);
    EXPECT_EQ(r.customersServed, 1);
    int coins = coinsOf(c.first) + coinsOf(c.second);
    EXPECT_EQ(r.coins, coins);
    // The purse must equal this level's pay exactly, which holds only because the run begins
    // without saved coins.
    EXPECT_EQ(saved.read("Coins"), coins);
}

INSTANTIATE_TEST_SUITE_P(Served, BreakFastCustomer,
                         ::testing::Values(ServedCase{"OneOrder", OrderTpye::bread, OrderTpye::None, 1},
                                           ServedCase{"TwoOrders", OrderTpye::eggCheeseBread, OrderTpye::juice, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- faces ---------------------------------------------------------------------

// Customers come and go unserved for ten minutes; at no moment do two at the
// counter wear the same face.
TEST_F(BreakFastKitchen, NoTwoCustomersAtTheCounterWearTheSameFace) {
    // The loop below lasts 30000 frames of 0.02 s, which is 600 s, so a clock of 700 s cannot end
    // the level under it. The macro is needed because an ASSERT inside start() only leaves
    // start(), not this test.
    ASSERT_NO_FATAL_FAILURE(start(9, [](Levels& lv) { lv.timeOfLevel = 700; }));
    int seen = 0;
    for (int frame = 0; frame < 30000; ++frame) {
        // Frames pass without the autoplayer stepping, so nothing is cooked or served and
        // customers keep being replaced.
        frames(1);
        std::vector<size_t> worn;
        // A face is known by its index in AllCharacters, so this relies on the customers listing
        // their characters in the same order. It looks at the whole customers list, not just those
        // waiting() would return.
        for (const auto& c : level().customers)
            for (size_t i = 0; i < c->AllCharacters.size(); ++i)
                if (c->AllCharacters[i]->activeSelf()) worn.push_back(i);
        // Sorting puts equal indexes side by side for adjacent_find: faces 2, 0, 2 become 0, 2, 2
        // and the pair is caught.
        std::sort(worn.begin(), worn.end());
        ASSERT_EQ(std::adjacent_find(worn.begin(), worn.end()), worn.end()) << "at " << frame * kDt << " s";
        seen = std::max(seen, level().counterForCustomer);
    }
    // Without this floor the test would also pass on an empty or nearly empty counter.
    EXPECT_GE(seen, 6) << "enough customers came to run out of faces at random";
}

// --- who gets a delivery -------------------------------------------------------

using BreakFastDelivery = BreakFastKitchen;

TEST_F(BreakFastDelivery, GoesToTheFirstArrivedAndPassesOverACustomerWhoseOrderIsInTheAir) {
    start(0, [](Levels& l) {
        l.myType = LevelType::CustomerBased;
        l.myCustomers = {{OrderTpye::bread, OrderTpye::None}, {OrderTpye::bread, OrderTpye::None}};
    });
    // The autoplayer goes on cooking but leaves the plates alone, so two finished toasts can stand
    // ready while both customers are still waiting.
    player().setServing(false);
    auto breadPlates = [&] {
        std::vector<TappingObject*> out;
        // The contents must be exactly one Bread; a plate with anything added is left out.
        for (TappingObject* p : player().plates())
            if (Autoplayer::contents(*p) == std::vector<std::string>{"Bread"}) out.push_back(p);
        return out;
    };
    ASSERT_TRUE(playUntil([&] { return waiting().size() >= 2 && breadPlates().size() >= 2; }, 30));
    engine::Ref<Customer> first = level().customers.at(0).get();
    engine::Ref<Customer> second = level().customers.at(1).get();
    ASSERT_TRUE(first->hasTime && second->hasTime);
    // The list is taken once, before the first tap. Asking again after it could leave out the
    // plate just served, and index 1 would then mean another plate.
    std::vector<TappingObject*> plates = breadPlates();

    player().tap(*plates[0]);
    // CanTakeOrder drops as soon as the plate is tapped, before the delivery lands. That is what
    // sends the second plate on to the next customer although FirstOrderDelivered is not yet
    // checked for the first.
    EXPECT_FALSE(first->CanTakeOrder) << "the first to arrive gets the first plate";
    EXPECT_TRUE(second->CanTakeOrder);
    player().tap(*plates[1]);
    EXPECT_FALSE(second->CanTakeOrder) << "the second plate flies past the customer still waiting for the first";

    // 15 frames are 0.3 s, the time within which both plates must have landed.
    player().frames(15);
    EXPECT_TRUE(first->FirstOrderDelivered);
    EXPECT_TRUE(second->FirstOrderDelivered);
    EXPECT_EQ(level().OrderServed, 2);
}

// --- whole levels --------------------------------------------------------------

struct WinCase {
    const char* name;
    LevelType type;
    const char* report;  // the analytics text, before the level index
};

void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class BreakFastLevelWon : public BreakFastKitchen, public ::testing::WithParamInterface<WinCase> {};

TEST_P(BreakFastLevelWon, ByTappingUnlocksTheNextLevelAndReportsIt) {
    // This first start only makes the level table readable. The loop then takes the first level of
    // the wanted type, and at() throws if the table has none. The second start loads the kitchen
    // afresh at that level with a new autoplayer.
    start(0);
    int index = 0;
    while (level().ArrayOfAllLevels.at(static_cast<size_t>(index)).myType != GetParam().type) ++index;
    start(index);

    LevelOutcome r = player().play();
    EXPECT_TRUE(r.won);
    EXPECT_TRUE(shown(level().LevelComplete));
    // The index counts from 0 and the saved names from 1, so the level after index 0 is "Level2".
    // start(index) reaches no further than index + 1, which leaves this entry for the win to
    // write.
    EXPECT_EQ(saved.read("Level" + std::to_string(index + 2)), 1);
    doubles::FakeAnalytics::Event won{"GamePlay", "LevelCompleted", GetParam().report + std::to_string(index)};
    // Other events may be sent during the level, so the report is looked for anywhere in the list.
    EXPECT_NE(std::find(analytics.events.begin(), analytics.events.end(), won), analytics.events.end());
}

INSTANTIATE_TEST_SUITE_P(Types, BreakFastLevelWon,
                         ::testing::Values(WinCase{"CustomerBased", LevelType::CustomerBased, " BreakFas关卡"},
                                           WinCase{"OrderBased", LevelType::OrderBased, " BreakFast 关卡"},
                                           WinCase{"TimeBased", LevelType::TimeBased, " BreakFast 关卡"}),
                         [](const auto& info) { return std::string(info.param.name); });

using BreakFastLevel = BreakFastKitchen;

// A customer who got one of two orders when the level ends leaves unserved, but
// the child saw the tick: those coins are paid, won or lost, and counted up.
struct EndsMidCustomerCase {
    const char* name;
    LevelType type;
    bool won;
};

void PrintTo(const EndsMidCustomerCase& c, std::ostream* os) { *os << c.name; }

class BreakFastEndsMidCustomer : public BreakFastKitchen, public ::testing::WithParamInterface<EndsMidCustomerCase> {};

TEST_P(BreakFastEndsMidCustomer, PaysTheOrdersAlreadyDeliveredWithoutCountingTheCustomerServed) {
    const EndsMidCustomerCase& c = GetParam();
    start(1, [&](Levels& l) {
        l.myType = c.type;
        l.orderInLevel = 1;     // won by the first order
        l.coinsInLevel = 1000;  // never reached: lost when the clock runs out
        l.timeOfLevel = 40;
        l.myCustomers = {{OrderTpye::bread, OrderTpye::juice}};
    });
    level().CharacterStandingPoints.resize(1);
    // Seven coins already in the purse show that the pay is added to it and does not replace it.
    saved.write("Coins", 7);
    // The 35 s allowed here end before the level's own 40 s clock, so a delivery that never comes
    // fails at this line.
    ASSERT_TRUE(playUntil([&] { return level().OrderServed == 1; }, 35));
    // From here the second order must stay undelivered; in the Lost case the level runs on and the
    // autoplayer would otherwise serve it.
    player().setServing(false);
    engine::Ref<Customer> guest = level().customers.at(0).get();
    // Either order may be ready first, so the expected pay follows the flag: bread if the first
    // order was delivered, juice if not.
    const int paid = coinsOf(guest->FirstOrderDelivered ? OrderTpye::bread : OrderTpye::juice);

    LevelOutcome r = player().play();
    EXPECT_EQ(r.won, c.won);
    EXPECT_EQ(r.coins, paid);
    EXPECT_EQ(level().CustomerServed, 0);
    EXPECT_EQ(saved.read("Coins"), 7 + paid);
    if (c.won) {
        // The count-up gets 200 frames, or 4 s, to reach its final number before the text is read.
        player().frames(200);
        EXPECT_EQ(level().LevelCompleteCoinsText->text, std::to_string(paid)) << "the count-up shows them";
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, BreakFastEndsMidCustomer,
                         ::testing::Values(EndsMidCustomerCase{"Won", LevelType::OrderBased, true},
                                           EndsMidCustomerCase{"Lost", LevelType::TimeBased, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BreakFastLevel, FailsWhenTheClockRunsOutBeforeAnyOrderIsReady) {
    start(0, [](Levels& l) { l.timeOfLevel = 3; });  // toast alone takes longer
    LevelOutcome r = player().play();
    EXPECT_FALSE(r.won);
    EXPECT_TRUE(shown(level().LevelFail));
    EXPECT_EQ(r.ordersServed, 0);
    EXPECT_FALSE(saved.present("Level2"));
    doubles::FakeAnalytics::Event failed{"GamePlay", "LevelFailed", "  关卡0"};
    EXPECT_NE(std::find(analytics.events.begin(), analytics.events.end(), failed), analytics.events.end());
}

TEST_F(BreakFastLevel, ThroughItsTutorialByFollowingTheHand) {
    // The fixture's constructor marks the tutorial as done, so this has to overwrite it before
    // start() loads the scene.
    saved.write("Tutorial0", 0);  // never taught
    start(0);
    auto* guide = world().findComponent<TutorialManager>(true);
    ASSERT_NE(guide, nullptr);
    // These checks make sure there is a tutorial with steps to follow; without one, a win would
    // say nothing about the hand.
    ASSERT_TRUE(guide->GameLevel.at(0).hasTutorial);
    ASSERT_FALSE(guide->GameLevel.at(0).NumberOfItems.empty());

    LevelOutcome r = player().play();
    EXPECT_TRUE(r.won);
    EXPECT_EQ(saved.read("Tutorial0"), 1);
    EXPECT_EQ(saved.read("Level2"), 1);
}

TEST_F(BreakFastLevel, IsStillWonFromAKitchenLeftWithBurntToastAndPlatesNobodyWants) {
    reachLevels(1, 11);  // the egg has arrived
    start(0);  // two customers who want toast
    auto tap = [&](const char* path) { player().tap(*world().find(path)->getComponent<TappingObject>()); };
    auto wait = [&](double seconds) { player().frames(static_cast<int>(seconds / kDt)); };
    // Each round cooks one toast and one egg for 5.1 s and moves both to the next free plate.
    // After three rounds these plates hold Bread and Egg, while the customers want plain toast.
    for (const char* plate : {"Counter/Plate1", "Counter/Plate2", "Counter/Plate3"}) {
        tap("Kitchen/BreadBasket");
        tap("Kitchen/EggBasket");
        wait(5.1);
        tap("Kitchen/Toaster1");
        tap("Kitchen/FryingPan");
        ASSERT_EQ(Autoplayer::contents(*world().find(plate)->getComponent<TappingObject>()),
                  (std::vector<std::string>{"Bread", "Egg"}));
    }
    // Two taps fill both toasters, and 15 s is long enough to burn them. With the three rounds
    // before, over 30 s of the level have gone when play() takes over.
    tap("Kitchen/BreadBasket");
    tap("Kitchen/BreadBasket");
    wait(15);
    ASSERT_TRUE(world().find("Kitchen/Toaster1")->getComponent<TappingObject>()->itemIsBurn);
    ASSERT_TRUE(world().find("Kitchen/Toaster2")->getComponent<TappingObject>()->itemIsBurn);

    LevelOutcome r = player().play();
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.ordersServed, 2);
}


// A plate whose items make no recipe is nobody's order: it stays where it is.
TEST_F(BreakFastLevel, APlateThatMakesNoRecipeServesNobody) {
    reachLevels(1, 11);  // the egg and the jam have arrived
    start(0, [](Levels& l) { l.myCustomers = {{OrderTpye::bread, OrderTpye::None}}; });
    level().CharacterStandingPoints.resize(1);
    auto tap = [&](const char* path) { player().tap(*world().find(path)->getComponent<TappingObject>()); };
    auto wait = [&](double seconds) { player().frames(static_cast<int>(seconds / kDt)); };
    tap("Kitchen/BreadBasket");
    tap("Kitchen/EggBasket");
    wait(5.1);
    tap("Kitchen/Toaster1");
    tap("Kitchen/FryingPan");
    tap("Kitchen/JamJar");
    TappingObject& plate = *world().find("Counter/Plate1")->getComponent<TappingObject>();
    ASSERT_EQ(Autoplayer::contents(plate), (std::vector<std::string>{"Bread", "Egg", "Jam"}));
    EXPECT_EQ(plate.myType, OrderTpye::None);
    ASSERT_TRUE(playUntil([&] { return !waiting().empty(); }, 10));
    engine::Ref<Customer> guest = waiting().front();

    player().tap(plate);
    // 50 frames are a full second, longer than the 0.3 s in which the delivery test sees its
    // plates land, so a wrongly sent plate would have arrived by now.
    player().frames(50);
    EXPECT_FALSE(guest->FirstOrderDelivered) << "egg and jam on toast is not the toast that was asked for";
    EXPECT_EQ(level().OrderServed, 0);
    EXPECT_EQ(Autoplayer::contents(plate), (std::vector<std::string>{"Bread", "Egg", "Jam"}));
}

// A save from another version of the game may hold an upgrade level beyond the
// looks this kitchen has (or below zero): the kitchen shows its last (first) look
// and the level plays on.
TEST_F(BreakFastLevel, AnUpgradeLevelBeyondTheLooksShowsTheLastOne) {
    // 9 lies above the looks and -3 below them. Only the bread's picture is compared; for the
    // toaster it is enough that the level loads and is won.
    saved.write("Bread", 9);
    saved.write("Toaster", -3);
    start(0);
    ASSERT_TRUE(playUntil([&] { return !waiting().empty(); }, 15));
    const auto& items = SceneControllers::orderHandler()->AllItemsInGame;
    const std::string lastBread = items.at(0).UpgradingImages.back().name;
    const engine::GameObject& icon = *waiting().front()->FirstOrderList.at(0).get();
    for (auto* sprite : icon.getComponentsInChildren<engine::SpriteRenderer>(true)) EXPECT_EQ(sprite->picture.name, lastBread);
    EXPECT_TRUE(player().play().won);
}


// A lone order is drawn in the middle of the bubble; two orders share it, left and right.
TEST_F(BreakFastLevel, ALoneOrderSitsInTheMiddleOfItsBubble) {
    for (OrderTpye second : {OrderTpye::None, OrderTpye::juice}) {
        SCOPED_TRACE(second == OrderTpye::None ? "one order" : "two orders");
        start(0, [&](Levels& l) {
            // Every customer gets the same wish, so it does not matter which one reaches the
            // counter first.
            for (CustomerInLevel& c : l.myCustomers) c = CustomerInLevel{OrderTpye::bread, second};
        });
        ASSERT_TRUE(playUntil([&] { return !waiting().empty(); }, 15));
        const Customer& guest = *waiting().front();
        // The position is that of the plate's parent, relative to its own parent: 0 is the middle,
        // below 0 is left and above 0 is right.
        const float first = guest.FirstOrderPlate->parent()->localPosition.x;
        if (second == OrderTpye::None) {
            EXPECT_FLOAT_EQ(first, 0);
        } else {
            EXPECT_LT(first, 0);
            EXPECT_GT(guest.SecondOrderPlate->parent()->localPosition.x, 0);
        }
    }
}

}  // namespace
}  // namespace tapkitchen
