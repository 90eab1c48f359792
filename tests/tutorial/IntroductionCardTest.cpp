// The card that opens a level bringing something new, in the shipped kitchens:
// a station arrives with the level that first asks for its food, the card shows
// it before the clock starts, and one tap closes it and starts the clock.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SelectedRestaurant.h"
#include "level/LevelHandling.h"
#include "level/SceneControllers.h"
#include "level/TappingObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Journal.h"
#include "support/GameFixture.h"
#include "tutorial/IntroductionCard.h"

namespace tapkitchen {
namespace {

struct NewThing {
    const char* name;
    int scene;
    int restaurant;
    int level;             // as the child counts, from 1
    const char* source;    // where the new food starts: the first station the card marks
    const char* arrived;   // a station covered until this level
    const char* picture;   // the new food in the card
};

void PrintTo(const NewThing& n, std::ostream* os) { *os << n.name << " level " << n.level; }

class IntroductionCardTest : public GameFixture<>, public ::testing::WithParamInterface<NewThing> {
protected:
    // Starts the kitchen at `levelNumber` with the levels up to `reached` playable, as a child who got there.
    void start(int scene, int restaurant, int levelNumber, int reached) {
        SelectedRestaurant::selectedTable() = restaurant;
        saved.write("Tutorial0", 1);
        saved.write("TutorialMode0", 1);
        reachLevels(restaurant, reached);
        GameManager::Instance()->SelectedLevel = levelNumber - 1;
        load(scene);
        frames(1);
    }
    IntroductionCard& card() { return *world().findComponent<IntroductionCard>(); }
    LevelHandling& level() { return *SceneControllers::levelHandling(); }
    TappingObject& station(const std::string& path) { return *world().find(path)->getComponent<TappingObject>(); }
    bool shown(const std::string& path) { return world().find(path)->activeInHierarchy(); }
    static std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& r : engine::Journal::channel("sounds"))
            if (r["source"] == "effectSource") out.push_back(r["clip"]);
        return out;
    }
};

TEST_P(IntroductionCardTest, TheLevelThatBringsAStationOpensWithItsCardAndTheClockStartsAtTheTap) {
    const NewThing& n = GetParam();
    start(n.scene, n.restaurant, n.level, n.level);
    const float limit = level().level().timeOfLevel;

    ASSERT_TRUE(card().showing);
    EXPECT_TRUE(shown("IntroCard/Shade"));
    EXPECT_TRUE(shown("IntroCard/Panel"));
    EXPECT_EQ(world().find("IntroCard/Panel/Thing1")->getComponent<engine::Image>()->picture.name, n.picture);
    EXPECT_FALSE(shown("IntroCard/Panel/Thing0"));
    EXPECT_TRUE(shown("IntroCard/Marker0"));
    EXPECT_EQ(world().find("IntroCard/Marker0")->position(), world().find(n.source)->position());
    EXPECT_TRUE(station(n.arrived).AllowedForWork);
    EXPECT_FALSE(shown(std::string(n.arrived) + "/Lock"));
    EXPECT_EQ(effects(), std::vector<std::string>{"somethingNew"});

    // The customers come in behind it, but nothing runs down while the child looks.
    runFor(4);
    EXPECT_EQ(level().timer, limit);
    ASSERT_FALSE(level().customers.empty());
    const float patience = level().customers.front()->TimerBar->size.y;

    press("IntroCard/Shade");
    EXPECT_FALSE(card().showing);
    EXPECT_FALSE(shown("IntroCard/Shade"));
    EXPECT_FALSE(shown("IntroCard/Panel"));
    EXPECT_FALSE(shown("IntroCard/Marker0"));
    EXPECT_FALSE(GameManager::Instance()->ForUI);
    EXPECT_EQ(effects().back(), "buttonClick");
    runFor(1);
    EXPECT_LT(level().timer, limit);
    EXPECT_NE(level().customers.front()->TimerBar->size.y, patience);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, IntroductionCardTest,
    ::testing::Values(NewThing{"BreakFast", 3, 1, 3, "Counter/JuiceMaker", "Counter/Glass2", "emoji:1F9C3"},
                      NewThing{"Dinner", 5, 2, 5, "Kitchen/FishCrate", "Kitchen/Fryer", "emoji:1F41F"},
                      NewThing{"Donut", 8, 3, 11, "Kitchen/ChocolatePot", "Kitchen/ChocolatePot", "emoji:1F36B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntroductionCardTest, AStationWaitsUnderItsCoverUntilItsLevelIsReached) {
    start(3, 1, 1, 2);
    EXPECT_FALSE(station("Counter/JuiceMaker").AllowedForWork);
    EXPECT_TRUE(shown("Counter/JuiceMaker/Lock"));
    EXPECT_TRUE(station("Kitchen/BreadBasket").AllowedForWork);
    launch();
    start(3, 1, 1, 3);  // level 3 reached: the juice maker stays, also when level 1 is played again
    EXPECT_TRUE(station("Counter/JuiceMaker").AllowedForWork);
    EXPECT_FALSE(shown("Counter/JuiceMaker/Lock"));
}

TEST_F(IntroductionCardTest, ALevelThatBringsNothingNewAndTheFirstLevelStartAtOnce) {
    for (int levelNumber : {1, 2}) {
        launch();
        start(3, 1, levelNumber, 2);
        EXPECT_FALSE(card().showing) << "level " << levelNumber;
        EXPECT_FALSE(shown("IntroCard/Shade"));
        EXPECT_FALSE(GameManager::Instance()->ForUI);
        runFor(1);
        EXPECT_LT(level().timer, level().level().timeOfLevel) << "level " << levelNumber;
    }
}

TEST_F(IntroductionCardTest, ATapBeforeTheChildCouldLookKeepsTheCard) {
    start(3, 1, 3, 3);
    press("IntroCard/Shade");
    EXPECT_TRUE(card().showing);
    runFor(card().closableAfter);
    press("IntroCard/Shade");
    EXPECT_FALSE(card().showing);
}

}  // namespace
}  // namespace tapkitchen
