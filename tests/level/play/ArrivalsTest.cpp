// Customers coming in: one at a time onto the free counter places, again when
// one walks off, and never onto a place that is taken.
#include <gtest/gtest.h>

#include <set>

#include "KitchenScene.h"

namespace tapkitchen {
namespace {

class ArrivalsTest : public KitchenScene {
protected:
    // Every customer in the list stands at its own place, within the counter, and
    // that place is marked taken.
    void expectPlacesHeld() {
        std::set<int> seen;
        for (auto& c : lh().customers) {
            ASSERT_TRUE(c);
            const int p = c->standingIndex;
            ASSERT_GE(p, 0);
            ASSERT_LT(p, static_cast<int>(lh().statusOfPoints.size()));
            EXPECT_TRUE(lh().statusOfPoints[static_cast<size_t>(p)]) << "point " << p << " at " << now();
            EXPECT_TRUE(seen.insert(p).second) << "two customers at point " << p << " at " << now();
        }
    }
};

TEST_F(ArrivalsTest, ThreeCustomersStandAtPointsTwoOneZeroAfterHalfThreeAndFiveAndAHalfSeconds) {
    frames(1);  // the level starts
    const double start = now();
    std::vector<double> arrivals;
    ASSERT_TRUE(runUntil(
        [&] {
            while (arrivals.size() < lh().customers.size()) arrivals.push_back(now() - start);
            return arrivals.size() == 3;
        },
        10));
    ASSERT_EQ(arrivals.size(), 3u);
    const double expected[] = {0.5, 3.0, 5.5};
    const std::vector<CustomerInLevel>& scripted = lh().ArrayOfAllLevels[0].myCustomers;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(arrivals[i], expected[i], 1e-4) << "customer " << i;
        EXPECT_EQ(lh().customers[i]->standingIndex, 2 - static_cast<int>(i));
        EXPECT_EQ(lh().customers[i]->myPlaceX, lh().CharacterStandingPoints[2 - i]);
        EXPECT_EQ(lh().customers[i]->FirstOrder, scripted[i].FirstType);
        EXPECT_EQ(lh().customers[i]->SecondOrder, scripted[i].SecondType);
    }

    runFor(10);  // every place is taken: the chain has stopped
    EXPECT_EQ(lh().counterForCustomer, 3);
    EXPECT_EQ(customerObjects().size(), 3u);
}

TEST_F(ArrivalsTest, ACustomerWhoWalkedOffBringsANewOneHalfASecondLater) {
    frames(1);
    ASSERT_TRUE(runUntil([&] { return now() >= 8; }, 10));  // all three placed, the chain stopped
    Customer* leaving = at(2);
    ASSERT_NE(leaving, nullptr);
    ASSERT_TRUE(leaving->hasTime);
    leaving->completeMyOrder(leaving->FirstOrder);

    auto inList = [&](Customer* c) {
        for (auto& x : lh().customers)
            if (x.get() == c) return true;
        return false;
    };
    ASSERT_TRUE(runUntil([&] { return !inList(leaving); }, 5));
    const double walkedOff = now();
    EXPECT_FALSE(lh().statusOfPoints[2]);
    ASSERT_TRUE(runUntil([&] { return lh().counterForCustomer == 4; }, 2));
    EXPECT_NEAR(now() - walkedOff, 0.5, 1e-4);

    Customer* next = lh().customers.back().get();
    EXPECT_EQ(next->standingIndex, 2);
    const std::vector<CustomerInLevel>& scripted = lh().ArrayOfAllLevels[0].myCustomers;
    bool scriptedOrders = false;
    for (const CustomerInLevel& e : scripted)
        scriptedOrders |= e.FirstType == next->FirstOrder && e.SecondType == next->SecondOrder;
    EXPECT_TRUE(scriptedOrders) << "the fourth customer copies one of the scripted entries";
}

TEST_F(ArrivalsTest, ACustomerLevelStopsSpawningAtItsTarget) {
    select(0, levelOf(LevelType::CustomerBased, {{OrderTpye::bread}, {OrderTpye::bread}}));
    frames(1);
    ASSERT_NE(waitingAt(2), nullptr);
    at(2)->completeMyOrder(OrderTpye::bread);
    ASSERT_NE(waitingAt(1), nullptr);
    at(1)->completeMyOrder(OrderTpye::bread);
    ASSERT_TRUE(runUntil([&] { return lh().CustomerServed == 2; }, 2));

    const int spawned = lh().counterForCustomer;
    runFor(15);
    EXPECT_EQ(lh().counterForCustomer, spawned);
    EXPECT_TRUE(lh().customers.empty());
    EXPECT_FALSE(lh().statusOfPoints[2]);
}

// Point 2's customer walks off while every place is taken, so its spawn waits for
// the freed place just as the first chain comes round to it again: the later of
// the two finds no place. With one door at x 10 every walk is known: point 2 is
// 6 units from it (1.2 s in, 0.6 s out after a second's pause).
TEST_F(ArrivalsTest, OverlappingSpawnsNeverPutACustomerOnATakenPlace) {
    lh().InstansiatingPoints = {lh().InstansiatingPoints[1]};
    frames(1);
    const double start = now();
    auto playTo = [&](double t) {
        return runUntil(
            [&] {
                expectPlacesHeld();
                return now() - start >= t;
            },
            t + 1);
    };
    ASSERT_TRUE(playTo(5.7));
    ASSERT_EQ(lh().counterForCustomer, 3);
    Customer* first = at(2);
    ASSERT_TRUE(first && first->hasTime);
    first->completeMyOrder(first->FirstOrder);

    ASSERT_TRUE(runUntil([&] { return lh().customers.size() == 2; }, 3));
    const double walkedOff = now() - start;
    ASSERT_GT(walkedOff, 7.0) << "the walk-off must free point 2 after the chain's last spawn";
    ASSERT_LT(walkedOff, 7.5) << "and before the chain comes round at 7.5 s";

    ASSERT_TRUE(playTo(12));
    EXPECT_EQ(lh().counterForCustomer, 4) << "the later spawn counts nothing";
    EXPECT_EQ(lh().customers.size(), 3u);
    EXPECT_EQ(customerObjects().size(), 3u) << "and leaves no customer behind";
    EXPECT_EQ(lh().checkForPlace(), -1);
}

TEST_F(ArrivalsTest, ACustomerTemplateWithoutACustomerIsReportedAndLeavesNothingBehind) {
    errorsExpected = true;
    lh().CustomerPrefeb = {"templates/Crate.json"};
    runFor(1);
    ASSERT_EQ(world().errors().size(), 1u);
    EXPECT_NE(world().errors()[0].find("templates/Crate.json has no Customer"), std::string::npos) << world().errors()[0];
    EXPECT_EQ(world().find("Crate"), nullptr);
    EXPECT_EQ(lh().counterForCustomer, 0);
}

}  // namespace
}  // namespace tapkitchen
