// The two shipped level selections, BreakFast (scene 2) and Dinner (scene 4),
// played as a child meets them: real presses on the real scenes, from the
// first unlocked level to the shop and back to the restaurant choice.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ProgressionScene.h"
#include "core/Scenes.h"
#include "core/Restaurants.h"
#include "level/LevelTable.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "progression/LockingLevel.h"
#include "shell/RateUsScript.h"

namespace tapkitchen {
namespace {

// Plays level selection scenes through presses, then checks the object tree, the saved values and
// the scenes asked for. LevelSelectionScene runs its tests once for BreakFast and once for Dinner,
// DinnerShop reuses that fixture for Dinner alone, and LevelSixGift goes through the level
// selections of eight restaurants. The usual order is to store saves, load, let frames run, press
// and check. Saves come before the load because they decide what the scene shows as unlocked.
constexpr int kUnlockFrames = 50;  // the unlock animation runs 0.75 s

struct SceneCase {
    const char* name;
    int scene;
    int restaurant;
    const char* prefix;  // of the level keys
    int kitchen;         // the gameplay scene the start button leads to
    const char* firstUpgrade;
    int32_t firstPrice;
};
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

const SceneCase kBreakFast{"BreakFast", 2, 1, "Level", 3, "Toaster", 10};
const SceneCase kDinner{"Dinner", 4, 2, "Mode", 5, "Grill", 20};

class LevelSelectionScene : public ProgressionScene, public ::testing::WithParamInterface<SceneCase> {
protected:
    LevelSelectionScene() : ProgressionScene(TK_ASSETS_DIR) {}
    void SetUp() override {
        // A counter of 2 keeps the rating popup away, while the rating test sets 0 to bring it up.
        // This and the restaurant must both be set before the scene loads.
        RateUsScript::iterationCounter() = 2;  // the prompt waits for the third start
        SelectedRestaurant::selectedTable() = GetParam().restaurant;
    }

    std::string key(int level) const { return GetParam().prefix + std::to_string(level); }
    // A level that has been won into and seen once: open for play.
    void open(int level) {
        // For level 3 of BreakFast this stores Level3, Level3First and Level3Second; the empty
        // flag gives the bare key. Leaving out the last two makes the level unlock with its
        // animation.
        for (const char* flag : {"", "First", "Second"}) saved.write(key(level) + flag, 1);
    }
    void load() {
        ProgressionScene::load(GetParam().scene);
        frames(2);  // the shown page's buttons start
    }
    std::string button(int level) const {
        // Ten buttons stand on a page, so level 10 gives (10 - 1) / 10 + 1 = 1 and level 11 gives
        // 2.
        return "Canvas/Levels/Page" + std::to_string((level - 1) / 10 + 1) + "/" + key(level);
    }
    // Throws with the path in the message instead of handing back null, so a missing object fails
    // the test by name. Hidden objects must be found too, since shown has to reach them to report
    // false.
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* found = world().find(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    // Reads the component's own switch and says nothing of what lies over the button, as the
    // darkening does in the rating test.
    bool pressable(int level) { return object(button(level)).getComponent<engine::Button>()->enabled(); }
    std::string text(const std::string& path) { return object(path).getComponent<engine::Label>()->text; }
};

TEST_P(LevelSelectionScene, TheFirstLevelUnlocksBeforeTheChildsEyesAndTheSecondStaysLocked) {
    saved.write(key(1), 1);  // all the first run stores
    load();
    EXPECT_TRUE(object(button(1)).getComponent<engine::Animator>()->enabled());
    EXPECT_FALSE(pressable(1)) << "the animation opens it";
    frames(kUnlockFrames);
    EXPECT_TRUE(pressable(1));
    EXPECT_FALSE(shown(button(1) + "/Lock"));
    EXPECT_EQ(object(button(1)).getComponent<engine::Image>()->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(pressable(2));
    EXPECT_TRUE(shown(button(2) + "/Lock"));
    EXPECT_FALSE(saved.present(key(2) + "First"));
    // GoogleTest evaluates the message only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(world().errors().empty()) << world().errors().front();
}

TEST_P(LevelSelectionScene, ANewlyWonLevelStoresBothAnimationFlags) {
    open(1);
    saved.write(key(2), 1);
    load();
    // Both flags are already stored after the two frames of load; they do not wait for the
    // animation to end.
    EXPECT_EQ(saved.read(key(2) + "First"), 1);
    EXPECT_EQ(saved.read(key(2) + "Second"), 1);
    frames(kUnlockFrames);
    EXPECT_TRUE(pressable(2));
}

TEST_P(LevelSelectionScene, PressingTheFirstLevelShowsItsGoalAndStartLoadsTheKitchenThroughLoading) {
    open(1);
    load();
    press(button(1));
    ASSERT_TRUE(shown("Canvas/LevelStart"));
    EXPECT_EQ(text("Canvas/LevelStart/Name"), "Level 1");
    EXPECT_TRUE(shown("Canvas/LevelStart/Customers")) << "level 1 is won by serving its customers";
    EXPECT_FALSE(shown("Canvas/LevelStart/Orders"));
    EXPECT_EQ(text("Canvas/LevelStart/Value"), "2");
    press("Canvas/LevelStart/Start");
    EXPECT_EQ(scenesAsked, std::vector<int>{GetParam().kitchen});
}

// Every button is named by its level key and carries the goal of its level in the kitchen's table.
TEST_P(LevelSelectionScene, EveryLevelButtonShowsTheGoalOfItsKitchenLevel) {
    load();
    const Restaurants::Row* restaurant = Restaurants::byGameplayScene(GetParam().kitchen);
    ASSERT_NE(restaurant, nullptr);
    const std::vector<Levels> table = LevelTable::load(TK_ASSETS_DIR, LevelTable::fileOf(restaurant->name));
    ASSERT_EQ(table.size(), 50u);
    // The argument true takes in the buttons of inactive pages; with one page shown at a time, the
    // count could not reach 50 otherwise.
    std::vector<LockingLevel*> buttons = world().findComponents<LockingLevel>(true);
    ASSERT_EQ(buttons.size(), table.size());
    for (const LockingLevel* b : buttons) {
        const int32_t n = b->MyNumber;
        // Guards the index into table below, since MyNumber is a value read from the scene.
        ASSERT_TRUE(n >= 0 && n < 50);
        SCOPED_TRACE(b->gameObject().path());
        const Levels& level = table[n];
        EXPECT_EQ(b->gameObject().name(), key(n + 1));
        EXPECT_EQ(b->MyTarget, static_cast<int32_t>(level.myType));
        // What the goal counts depends on the level's type: orders, coins, or otherwise customers,
        // so that a level with three customers expects 3.
        const int32_t goal = level.myType == LevelType::OrderBased  ? level.orderInLevel
                             : level.myType == LevelType::TimeBased ? level.coinsInLevel
                                                                    : static_cast<int32_t>(level.myCustomers.size());
        EXPECT_EQ(b->MyValue, goal);
    }
}

TEST_P(LevelSelectionScene, TheFirstUpgradeSellsForExactlyItsPriceAndFillsOneMoreStar) {
    open(1);
    // Exactly the price, so the purchase must be allowed at equality and leave zero: 10 - 10 for
    // BreakFast, 20 - 20 for Dinner.
    saved.write("Coins", GetParam().firstPrice);
    load();
    press("Canvas/OpenShop");
    const std::string entry = std::string("Canvas/Shop/") + GetParam().firstUpgrade;
    press(entry);
    ASSERT_TRUE(shown("Canvas/Purchase"));
    EXPECT_EQ(text("Canvas/Purchase/Price"), std::to_string(GetParam().firstPrice));
    press("Canvas/Purchase/Buy");
    EXPECT_EQ(saved.read("Coins"), 0);
    EXPECT_EQ(saved.read(GetParam().firstUpgrade), 1);
    EXPECT_EQ(text("Canvas/Coins/TotalCoins"), "0");
    EXPECT_FALSE(shown("Canvas/Purchase"));
    int filled = 0;
    // Each comparison adds 1 when true. An item not yet upgraded already has one filled star, so
    // one purchase makes two.
    for (int i = 0; i < 4; ++i)
        filled += object(entry + "/Star" + std::to_string(i)).getComponent<engine::Image>()->picture.name == "emoji:2B50";
    EXPECT_EQ(filled, 2);
    EXPECT_TRUE(shown(entry + "/Level1"));
    EXPECT_FALSE(shown(entry + "/Level0"));
}

TEST_P(LevelSelectionScene, ThePurchasePopupShowsTheItemAsItIsAndAsItWillBe) {
    open(1);
    saved.write("Coins", 100000);
    load();
    press("Canvas/OpenShop");
    const std::string entry = std::string("Canvas/Shop/") + GetParam().firstUpgrade;
    // The looks in the popup's two places, by the names of the levels they show.
    const auto looks = [&](const char* place) {
        std::vector<std::string> names;
        for (const auto& child : object(std::string("Canvas/Purchase/") + place).children())
            if (child->activeSelf()) names.push_back(child->name());
        return names;
    };
    press(entry);
    EXPECT_EQ(looks("Now"), std::vector<std::string>{"Level0"});
    EXPECT_EQ(looks("After"), std::vector<std::string>{"Level1"});
    for (engine::Image* image : object("Canvas/Purchase/After").getComponentsInChildren<engine::Image>())
        EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 1})) << "the next look is shown bright, not greyed";
    press("Canvas/Purchase/Buy");
    // The popup closed on buying, so the entry is pressed again; both looks have moved up one
    // level.
    press(entry);
    EXPECT_EQ(looks("Now"), std::vector<std::string>{"Level1"});
    EXPECT_EQ(looks("After"), std::vector<std::string>{"Level2"});
}

TEST_P(LevelSelectionScene, OneCoinShortOfTheFirstUpgradeOffersTheAdvert) {
    open(1);
    // One coin less than the price, 9 or 19, is the nearest failing case. The offer opens while
    // the purchase popup stays, and no coin is taken.
    saved.write("Coins", GetParam().firstPrice - 1);
    load();
    press("Canvas/OpenShop");
    press(std::string("Canvas/Shop/") + GetParam().firstUpgrade);
    press("Canvas/Purchase/Buy");
    EXPECT_TRUE(shown("Canvas/NotEnough"));
    EXPECT_TRUE(shown("Canvas/Purchase"));
    EXPECT_EQ(saved.read("Coins"), GetParam().firstPrice - 1);
}

TEST_P(LevelSelectionScene, TheBackButtonLeadsThroughLoadingToTheRestaurantChoice) {
    open(1);
    load();
    press("Canvas/Back");
    EXPECT_EQ(scenesAsked, std::vector<int>{Scenes::RestaurantChoice});
}

TEST_P(LevelSelectionScene, TheThirdStartAsksForARatingAndLaterLetsTheChildPlayOn) {
    open(1);
    // Replaces the 2 from SetUp before the scene loads, so that the popup comes up.
    RateUsScript::iterationCounter() = 0;
    load();
    frames(30);  // the darkening fades in
    ASSERT_TRUE(shown("Canvas/RatePopup"));
    press(button(1));
    EXPECT_FALSE(shown("Canvas/LevelStart")) << "the darkening catches the press";
    press("Canvas/RatePopup/Later");
    EXPECT_FALSE(shown("Canvas/RatePopup"));
    // Gives the darkening time to go, since it would otherwise catch this press as it caught the
    // first.
    frames(30);
    press(button(1));
    EXPECT_TRUE(shown("Canvas/LevelStart"));
}

INSTANTIATE_TEST_SUITE_P(Restaurants, LevelSelectionScene, ::testing::Values(kBreakFast, kDinner),
                         [](const auto& info) { return std::string(info.param.name); });

// Dinner's shop sells a fish upgrade; the Fish restaurant is opened under "fish".
// Buying the upgrade, level after level, leaves the open restaurant open.
using DinnerShop = LevelSelectionScene;

// DinnerShop is another name for the same fixture, but GoogleTest registers a test under the name
// given here, so this one runs only for the values listed under DinnerShop. The shop object is
// called fish like the restaurant's key, yet its level is counted under DinnerFish: after three
// purchases that reads 3 while fish is still 1.
TEST_P(DinnerShop, TheFishUpgradeLeavesTheFishRestaurantAsItWas) {
    open(1);
    saved.write("Mode5", 1);  // the entry opens with level 5
    saved.write("fish", 1);  // Fish was opened by Hotdog's gift
    saved.write("Coins", 10000);
    load();
    for (int bought = 1; bought <= 3; ++bought) {
        press("Canvas/OpenShop");
        press("Canvas/Shop/fish");
        press("Canvas/Purchase/Buy");
        EXPECT_EQ(saved.read("fish"), 1) << "after buying level " << bought;
        press("Canvas/Shop/Close");
    }
    EXPECT_EQ(saved.read("DinnerFish"), 3);
}

INSTANTIATE_TEST_SUITE_P(Restaurants, DinnerShop, ::testing::Values(kDinner),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 6 of a level selection also opens the next restaurant, in a popup above the level start popup.
struct GiftCase {
    const char* name;
    int scene;
    int restaurant;
    const char* level6;     // the level-6 key, the name of its button
    const char* unlockKey;  // of the restaurant it opens
    const char* opens;      // as the popup names it
};
void PrintTo(const GiftCase& c, std::ostream* os) { *os << c.name; }

class LevelSixGift : public ProgressionScene, public ::testing::WithParamInterface<GiftCase> {
protected:
    LevelSixGift() : ProgressionScene(TK_ASSETS_DIR) {}
    void SetUp() override {
        RateUsScript::iterationCounter() = 2;
        SelectedRestaurant::selectedTable() = GetParam().restaurant;
    }
};

TEST_P(LevelSixGift, OpensTheNextRestaurantAndItsPopupClosesAboveTheLevelStart) {
    const GiftCase& c = GetParam();
    // Level 6 is stored as won into and already seen, so its button can be pressed without waiting
    // for the unlock animation.
    for (const char* flag : {"", "First", "Second"}) saved.write(std::string(c.level6) + flag, 1);
    load(c.scene);
    frames(2);
    press(std::string("Canvas/Levels/Page1/") + c.level6);
    EXPECT_EQ(saved.read(c.unlockKey), 1);
    ASSERT_TRUE(world().find("Canvas/RestaurantUnlocked")->activeSelf());
    EXPECT_EQ(world().find("Canvas/RestaurantUnlocked/Text")->getComponent<engine::Label>()->text,
              std::string("New restaurant: ") + c.opens + "!");
    EXPECT_TRUE(world().find("Canvas/LevelStart")->activeSelf());
    // Ok lies above the start button of the popup beneath. The press must close only the upper
    // popup and not reach the lower one, or a scene would be asked for.
    press("Canvas/RestaurantUnlocked/Ok");
    EXPECT_FALSE(world().find("Canvas/RestaurantUnlocked")->activeSelf());
    EXPECT_TRUE(world().find("Canvas/LevelStart")->activeSelf());
    EXPECT_TRUE(scenesAsked.empty()) << "the start button lies under the popup's button";
}

// A level key is a prefix followed by the level number, so select16 is level 6 of the prefix
// select1 and not level 16, which is why its button is on Page1. The saved key and the name in the
// popup may differ, as with Beef and Fine Dining.
INSTANTIATE_TEST_SUITE_P(Restaurants, LevelSixGift,
                         ::testing::Values(GiftCase{"BreakFastOpensDinner", 2, 1, "Level6", "Dinner", "Dinner"},
                                           GiftCase{"DinnerOpensDonut", 4, 2, "Mode6", "donut", "Donut"},
                                           GiftCase{"DonutOpensPrown", 7, 3, "select6", "prowns", "Prawn Shack"},
                                           GiftCase{"PrownOpensHotdog", 9, 4, "stage6", "hotdog", "Hot Dogs"},
                                           GiftCase{"HotdogOpensFish", 11, 5, "select16", "fish", "Fish"},
                                           GiftCase{"FishOpensBroast", 13, 6, "stage16", "broast", "Crispy Chicken"},
                                           GiftCase{"BroastOpensBBQ", 15, 7, "Mode16", "BBQ", "BBQ"},
                                           GiftCase{"BBQOpensEmpty", 17, 8, "Age6", "Beef", "Fine Dining"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
