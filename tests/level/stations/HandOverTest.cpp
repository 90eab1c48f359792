// Items passing between stations: timer hand-overs, entry rules, order matching
// on a plate, and the delivery flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>

#include "StationKitchen.h"
#include "level/Customer.h"
#include "platform/Image.h"

namespace tapkitchen {
namespace {

using Texts = std::vector<std::string>;

// ---- Timer hand-over: an orange goes into a juicer, which pours into its cups when done

struct PourCase {
    // Also becomes the last part of the test's name, so it must be unique in the suite and hold
    // letters, digits or underscores only.
    const char* name;
    const char* orange;
    const char* juicer;
    std::array<const char*, 2> cups;  // the juicer's targets, in order
    int oranges;                      // each juiced for 1 s before the next
    std::array<bool, 2> filled;
    bool juicerKeepsItsJuice;
};
void PrintTo(const PourCase& c, std::ostream* os) { *os << c.name; }

class TimerHandOverTest : public StationKitchen, public ::testing::WithParamInterface<PourCase> {};

TEST_P(TimerHandOverTest, TheJuicerPoursWhenItsTimerEnds) {
    const PourCase& c = GetParam();
    // The kitchen is loaded by the fixture's constructor but no frame has run yet; the first press
    // runs one, so the level has to be saved before the loop.
    saved.write("CupLevel", 1);  // the cups' own upgrade level picks the poured look
    for (int i = 0; i < c.oranges; ++i) {
        press(c.orange);
        // Longer than the 1 s of juicing, so each juice has been poured, kept or thrown away
        // before the next orange is pressed.
        wait(1.1);
    }
    for (size_t i = 0; i < c.cups.size(); ++i) {
        const std::string cup = c.cups[i];
        EXPECT_EQ(holds(cup, 0), c.filled[i]) << cup;
        EXPECT_EQ(object(cup + "/Juice")->activeSelf(), c.filled[i]) << cup;
        if (c.filled[i]) {
            EXPECT_EQ(picture(cup + "/Juice"), "emoji:1F379") << cup;
        }
    }
    const std::string juicer = c.juicer;
    TappingObject& j = station(juicer);
    // Only a juicer still holding its juice counts as started and shows the orange. Three oranges
    // with two cups leave the third juice in JuicerFirst, while JuicerAll is empty again after its
    // second juice found no room.
    EXPECT_EQ(holds(juicer, 0), c.juicerKeepsItsJuice);
    EXPECT_EQ(j.startedTheItem, c.juicerKeepsItsJuice);
    EXPECT_EQ(object(juicer + "/Orange")->activeSelf(), c.juicerKeepsItsJuice);
    // The picture is compared even when the object is hidden: pouring switches the orange off but
    // leaves the cooked look on it, and itemIsReady stays true as well.
    EXPECT_EQ(picture(juicer + "/Orange"), "emoji:1F9C3") << "cooked look";
    EXPECT_TRUE(j.itemIsReady);
    EXPECT_FALSE(j.OnTheTimer);
    EXPECT_FALSE(object(juicer + "/Timer")->activeSelf());
    EXPECT_EQ(heard(), Texts(static_cast<size_t>(c.oranges), "orangeTap")) << "pouring makes no tap sound";
}

constexpr std::array<const char*, 2> kFirstCups{"Cup1", "Cup2"}, kAllCups{"Cup3", "Cup4"};

// For JuicerFirst one orange gives {true, false} and the second fills Cup2, so one juice fills one
// cup. For JuicerAll a single orange fills both Cup3 and Cup4.
INSTANTIATE_TEST_SUITE_P(
    Stations, TimerHandOverTest,
    ::testing::Values(PourCase{"FirstAvailableFillsTheFirstCup", "OrangeA", "JuicerFirst", kFirstCups, 1, {true, false}, false},
                      PourCase{"FirstAvailableMovesOnToTheNextCup", "OrangeA", "JuicerFirst", kFirstCups, 2, {true, true}, false},
                      PourCase{"FirstAvailableWithNoFreeCupKeepsTheJuice", "OrangeA", "JuicerFirst", kFirstCups, 3, {true, true}, true},
                      PourCase{"AllAvailableFillsEveryCup", "OrangeB", "JuicerAll", kAllCups, 1, {true, true}, false},
                      PourCase{"AllAvailableWithNoFreeCupThrowsTheJuiceAway", "OrangeB", "JuicerAll", kAllCups, 2, {true, true}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Entry rules and order matching on the sandwich plate
// Entries: 0 bread; 1 cheese, only on bread; 2 jam, only while there is no cheese.
// Recipes in table order: juice [juice], cheeseBread [Cheese, Bread], jamBread [Jam, Bread].

struct PlateCase {
    const char* name;
    Texts taps;
    std::array<bool, 3> filled;
    OrderTpye order;
};
void PrintTo(const PlateCase& c, std::ostream* os) { *os << c.name; }

class PlateTest : public StationKitchen, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(PlateTest, WhatThePlateTakesAndWhichOrderItMakes) {
    for (const std::string& source : GetParam().taps) press(source);
    static const std::array<const char*, 3> pictures{"Sandwich/Food/Bread", "Sandwich/Food/Cheese", "Sandwich/Food/Jam"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(holds("Sandwich", i), GetParam().filled[i]) << "entry " << i;
        EXPECT_EQ(object(pictures[i])->activeSelf(), GetParam().filled[i]) << pictures[i];
    }
    // Jam alone fits no recipe and yet gives juice, the first order of the table; None is left to
    // the plate that took nothing.
    EXPECT_EQ(station("Sandwich").myType, GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Stations, PlateTest,
    ::testing::Values(PlateCase{"CheeseWaitsForBread", {"Cheese"}, {false, false, false}, OrderTpye::None},
                      PlateCase{"CheeseGoesOnBread", {"Bread", "Cheese"}, {true, true, false}, OrderTpye::cheeseBread},
                      PlateCase{"JamGoesOnWhileThereIsNoCheese", {"Jam", "Bread"}, {true, false, true}, OrderTpye::jamBread},
                      PlateCase{"NoJamOnceCheeseIsOn", {"Bread", "Cheese", "Jam"}, {true, true, false}, OrderTpye::cheeseBread},
                      PlateCase{"ItemsThatMakeNoOrderPassForTheFirstOrder", {"Jam"}, {false, false, true}, OrderTpye::juice}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Serving

class ServingTest : public StationKitchen {
protected:
    // Looks at the root of the world, not under Kitchen as object() does, and dereferences the
    // result, so call it only while the guest exists.
    Customer& guest() { return *world().find("Guest")->getComponent<Customer>(); }
};

// The kitchen has no level controller, so nobody waits for anything.
TEST_F(ServingTest, APlateNobodyWaitsForKeepsItsItemsAndTheTutorialStillHearsTheTap) {
    // Ordinary taps are passed to the guide only in the tutorial, so notes() would be empty
    // without this.
    GameManager::Instance()->Tutorial = true;
    press("Bread");
    press("Cheese");
    press("Sandwich");
    EXPECT_TRUE(holds("Sandwich", 0));
    EXPECT_TRUE(holds("Sandwich", 1));
    EXPECT_EQ(station("Sandwich").myType, OrderTpye::cheeseBread);
    EXPECT_FALSE(station("Sandwich").delivering);
    EXPECT_EQ(heard(), (Texts{"breadTap", "cheeseTap"}));
    EXPECT_EQ(notes(), (Texts{"ObjectTapped", "ObjectTapped", "ObjectTapped"}));
}

TEST_F(ServingTest, TheOrderFliesInFrontOfTheKitchenAndThePlateIsEmptiedAtOnce) {
    press("Bread");
    press("Cheese");
    TappingObject& plate = station("Sandwich");
    // Called directly, since a tap on the plate finds no waiting customer here. All checks up to
    // the first wait see the state before another frame has run.
    plate.DeliverToCharacter(world().find("Guest/Plate")->position(), &guest(), OrderTpye::cheeseBread);

    // A reference that empties itself when the object is destroyed, which the landing check relies
    // on.
    engine::ObjectRef flight = world().find("Food");  // the copy is a root of its own
    ASSERT_TRUE(flight);
    EXPECT_FALSE(guest().CanTakeOrder);
    EXPECT_TRUE(plate.delivering);
    EXPECT_FALSE(holds("Sandwich", 0));
    EXPECT_FALSE(object("Sandwich/Food/Bread")->activeSelf());
    EXPECT_TRUE(flight->find("Bread")->activeSelf()) << "the copy keeps the look of the order";
    EXPECT_EQ(flight->find("Bread")->getComponent<engine::SpriteRenderer>()->sortingOrder, 101);
    EXPECT_EQ(flight->find("Jam")->getComponent<engine::SpriteRenderer>()->sortingOrder, 102);

    wait(0.2);
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->localScale, (engine::Vec3{0.5f, 0.5f, 0.5f}));
    // 0.28 s in all: the flight is still there after 0.2 s and must be gone now, with the plate
    // free again.
    wait(0.08);
    EXPECT_FALSE(flight) << "landed";
    EXPECT_FALSE(plate.delivering);
}

TEST_F(ServingTest, AFlightWhoseCustomerHasGoneJustEnds) {
    press("Bread");
    TappingObject& plate = station("Sandwich");
    plate.DeliverToCharacter(world().find("Guest/Plate")->position(), &guest(), OrderTpye::bread);
    engine::ObjectRef flight = world().find("Food");
    // The delivery was given this customer, so the flight has to end without it. The 0.3 s that
    // follow are longer than the 0.28 s by which the flight in the test above has landed.
    world().destroy(world().find("Guest"));
    wait(0.3);
    EXPECT_FALSE(flight);
    EXPECT_FALSE(plate.delivering);
}

}  // namespace
}  // namespace tapkitchen
