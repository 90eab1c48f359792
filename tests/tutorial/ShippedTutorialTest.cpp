// The tutorials of the shipped kitchens, played from a fresh store by real taps
// that follow the hand: level 1 of BreakFast and of Dinner teach the source, the
// cooking place and the plate, the clock holds meanwhile, only the station under
// the hand takes a tap, and once taught the level goes on to be won.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "core/GameManager.h"
#include "core/SelectedRestaurant.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "level/SceneControllers.h"
#include "level/TappingObject.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "support/GameFixture.h"
#include "tutorial/TutorialManager.h"

namespace tapkitchen {
namespace {


struct Kitchen {
    const char* name;
    int scene;
    int restaurant;
    std::vector<std::string> taught;  // the stations the hand points at, in order
    const char* elsewhere;            // a source that would hand something on if it were free
    const char* elsewhereFeeds;       // the cooking place it would fill
};

void PrintTo(const Kitchen& k, std::ostream* os) { *os << k.name; }

const auto kKitchens =
    ::testing::Values(Kitchen{"BreakFast", 3, 1, {"Kitchen/BreadBasket", "Kitchen/Toaster1", "Counter/Plate1"},
                              "Kitchen/EggBasket", "Kitchen/FryingPan"},
                      Kitchen{"Dinner", 5, 2, {"Kitchen/ChickenCrate", "Kitchen/Grill", "Counter/Plate1"},
                              "Kitchen/FishCrate", "Kitchen/Fryer"});

class ShippedTutorial : public GameFixture<>, public ::testing::WithParamInterface<Kitchen> {
protected:
    void SetUp() override {
        SelectedRestaurant::selectedTable() = GetParam().restaurant;
        GameManager::Instance()->SelectedLevel = 0;
        // The stations of later levels are in, so the one tapped elsewhere would work if the guide let it.
        reachLevels(GetParam().restaurant, 11);
        load(GetParam().scene);
        player_ = std::make_unique<Autoplayer>(world(), kDt);
    }

    TutorialManager& guide() { return *world().findComponent<TutorialManager>(); }
    engine::GameObject& hand() { return *guide().HandIndicator.get(); }
    TappingObject& station(const std::string& path) { return *world().find(path)->getComponent<TappingObject>(); }
    // Frames until the hand shows; whether it did within `seconds`.
    bool handShows(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !hand().activeInHierarchy(); ++i) player_->frames(1);
        return hand().activeInHierarchy();
    }
    std::string pointedAt() {
        for (TappingObject* s : player_->stations())
            if (s->gameObject().position().x == hand().position().x && s->gameObject().position().y == hand().position().y)
                return s->gameObject().path();
        return "nothing";
    }

    std::unique_ptr<Autoplayer> player_;
};

TEST_P(ShippedTutorial, LevelOneFromAFreshStoreIsTaughtTapByTapWhileTheClockHoldsAndIsThenWon) {
    const Kitchen& k = GetParam();
    LevelHandling& level = *SceneControllers::levelHandling();
    ASSERT_TRUE(handShows(2)) << "the guide shows the hand on the first station";
    ASSERT_TRUE(GameManager::Instance()->Tutorial);
    const float clock = level.timer;

    std::vector<std::string> taught;
    while (GameManager::Instance()->Tutorial) {
        ASSERT_LT(taught.size(), k.taught.size() + 1) << "more steps than the kitchen teaches";
        ASSERT_TRUE(handShows(15)) << "the hand comes back after step " << taught.size();
        const std::string here = pointedAt();
        const int step = guide().itemCounter;
        EXPECT_FALSE(GameManager::Instance()->Timer) << "the clock is held at step " << step;
        EXPECT_FLOAT_EQ(level.timer, clock) << "the clock ran before step " << step;

        // Only the station under the hand works.
        player_->tap(station(k.elsewhere));
        EXPECT_EQ(guide().itemCounter, step) << k.elsewhere << " took a tap while the hand was on " << here;
        EXPECT_FALSE(station(k.elsewhereFeeds).startedTheItem) << k.elsewhere << " handed something on";

        player_->tap(station(here));
        taught.push_back(here);
    }
    EXPECT_EQ(taught, k.taught);
    EXPECT_EQ(saved.read("Tutorial0"), 1);
    EXPECT_EQ(saved.read("TutorialMode0"), 1);
    EXPECT_FALSE(hand().activeInHierarchy());
    EXPECT_TRUE(GameManager::Instance()->Timer) << "the clock runs again";

    LevelOutcome r = player_->play();
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.customersServed, static_cast<int>(level.level().myCustomers.size()));
    EXPECT_LT(r.timeLeft, clock) << "the clock went on from where it stood";
}

INSTANTIATE_TEST_SUITE_P(
    Kitchens, ShippedTutorial, kKitchens,
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen

namespace tapkitchen {
namespace {

// A child who does not follow the hand at first: taps elsewhere and waits, then
// does what the hand shows. The customer waits as long as the guide holds the
// clock, nothing is remembered as taught before the last step, and the level is
// won with the customers who come after the guide.
class IgnoredTutorial : public ShippedTutorial {};

TEST_P(IgnoredTutorial, HoldsTheCustomerAndIsWonWhenTheHandIsFollowedLater) {
    const Kitchen& k = GetParam();
    LevelHandling& level = *SceneControllers::levelHandling();
    ASSERT_TRUE(handShows(2));
    for (int i = 0; i < 500 && (level.customers.empty() || !level.customers.front()->hasTime); ++i) player_->frames(1);
    ASSERT_EQ(level.customers.size(), 1u);
    engine::Ref<Customer> guest = level.customers.front().get();
    ASSERT_TRUE(guest->hasTime) << "the first customer waits at the counter";
    const float patience = guest->TimerBar->size.y;
    const float clock = level.timer;

    for (double ignored : {60.0, 120.0}) {
        SCOPED_TRACE("ignored for " + std::to_string(static_cast<int>(ignored)) + " s");
        while (engine::Time::unscaledTime() < ignored) {
            player_->tap(station(k.elsewhere));
            player_->frames(50);
        }
        ASSERT_TRUE(guest) << "the customer walked out while the guide held the clock";
        EXPECT_TRUE(guest->hasTime);
        EXPECT_FLOAT_EQ(guest->TimerBar->size.y, patience) << "patience drained while the guide held the clock";
        EXPECT_FLOAT_EQ(level.timer, clock);
        EXPECT_TRUE(GameManager::Instance()->Tutorial);
    }

    for (const std::string& next : k.taught) {
        ASSERT_TRUE(handShows(15));
        EXPECT_FALSE(saved.present("Tutorial0") || saved.present("TutorialMode0")) << "remembered before " << next;
        player_->tap(station(next));
    }
    EXPECT_FALSE(GameManager::Instance()->Tutorial);
    EXPECT_EQ(saved.read("Tutorial0"), 1);
    EXPECT_EQ(saved.read("TutorialMode0"), 1);

    LevelOutcome r = player_->play();
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.customersServed, static_cast<int>(level.level().myCustomers.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Kitchens, IgnoredTutorial, kKitchens,
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
