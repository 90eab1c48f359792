// A bought upgrade shows in the shipped kitchens: with a key stored at level 2,
// the stations keyed to it wear their level-2 look and cook at their level-2
// speed, and the ingredient keyed to it lies on the plate and stands in the
// order bubble with its level-2 picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "core/GameManager.h"
#include "core/SelectedRestaurant.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "level/OrderHandler.h"
#include "level/SceneControllers.h"
#include "level/TappingObject.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "support/GameFixture.h"
#include "tutorial/IntroductionCard.h"

namespace tapkitchen {
namespace {

// Each UpgradeLooks case stores one key, loads a shipped kitchen, cuts the level down to one
// customer who orders what the key affects, and lets an Autoplayer step the game while the test
// reads stations, timers and sprites. The order in SetUp matters: stored values, then the scene,
// then the level edit, then the first frame, in which the stations start. UpgradeLists plays
// nothing: it loads each kitchen and checks the length of the per-level lists. That length is what
// keeps a stored level, used directly as an index, inside the list.
constexpr int kLevel = 2;

// The key is the name the level is stored under and also the string compared with the stations'
// and ingredients' own, so its case counts.
struct UpgradeCase {
    const char* name;
    int scene;
    int restaurant;
    const char* key;
    OrderTpye order;  // what the one customer wants: made with what the key upgrades
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UpgradeCase; failures then print the case name.
void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }

class UpgradeLooks : public GameFixture<>, public ::testing::WithParamInterface<UpgradeCase> {
protected:
    void SetUp() override {
        const UpgradeCase& c = GetParam();
        SelectedRestaurant::selectedTable() = c.restaurant;
        saved.write("Tutorial0", 1);
        saved.write("TutorialMode0", 1);
        saved.write(c.key, kLevel);
        // Counted from zero: 1 is the second level, the same entry that is rewritten below through
        // at(1).
        GameManager::Instance()->SelectedLevel = 1;
        load(c.scene);
        // A child who has been everywhere in the kitchen plays level 2 again: every station is in.
        reachLevels(c.restaurant, static_cast<int>(SceneControllers::levelHandling()->ArrayOfAllLevels.size()));
        // Rewritten before the first frame, so the level starts with this one customer, and None
        // in the second slot leaves a single thing to make.
        Levels& level = SceneControllers::levelHandling()->ArrayOfAllLevels.at(1);
        level.myCustomers = {{c.order, OrderTpye::None}};
        // Longer than the longest play here, 15 s for the customer plus 30 s for the food, so the
        // level cannot run out first.
        level.timeOfLevel = 200;
        player_ = std::make_unique<Autoplayer>(world(), kDt);
        // The food test reads the finished order off a plate, so it must not be handed over.
        player_->setServing(false);
        player_->frames(1);  // the stations start
        // The level now asks for food it did not before, so it opens with its card: tapped away.
        for (auto* card = world().findComponent<IntroductionCard>(); card && card->showing;) player_->step();
    }
    // The stations keyed to the upgrade.
    std::vector<TappingObject*> keyed() {
        std::vector<TappingObject*> out;
        for (TappingObject* s : player_->stations())
            if (s->upgradeString == GetParam().key) out.push_back(s);
        return out;
    }
    // Gives null when the key belongs to no ingredient. The pointer leads into AllItemsInGame
    // itself, not to a copy, because the food test subtracts the start of that list from it to get
    // an index.
    const Items* ingredient() {
        for (const Items& item : SceneControllers::orderHandler()->AllItemsInGame)
            if (item.itemPlayerPrefStringName == GetParam().key) return &item;
        return nullptr;
    }
    // Tests the condition before the time limit and before each step, so one that already holds
    // costs no frame and one met in the last step still counts.
    bool playUntil(const std::function<bool()>& done, double seconds) {
        for (double until = engine::Time::unscaledTime() + seconds; !done();) {
            if (engine::Time::unscaledTime() >= until) return false;
            player_->step();
        }
        return true;
    }
    // A missing object or sprite becomes a text that matches no picture, so the comparison fails
    // readably and no null is followed.
    static std::string pictureOf(const engine::ObjectRef& o) {
        auto* sprite = o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
        return sprite ? sprite->picture.name : "no sprite";
    }

    std::unique_ptr<Autoplayer> player_;
};

TEST_P(UpgradeLooks, StationsWearTheirLevelTwoLook) {
    // Without this a key that no station reads would leave the loop below empty and the test would
    // pass.
    ASSERT_FALSE(keyed().empty()) << "no station reads " << GetParam().key;
    for (TappingObject* s : keyed()) {
        SCOPED_TRACE(s->gameObject().path());
        ASSERT_TRUE(s->hasUpgrade);
        if (s->upgradeType == UpgradeType::ObjectBased) {
            // Object-based stations hold one object per level, indexed by the level itself. At
            // level 2, entry 2 must be on and entries 1 and 3 off; entry 0 is left out of the
            // check.
            ASSERT_EQ(s->objectToUpgrade.size(), 4u);
            for (size_t l = 1; l < 4; ++l)
                EXPECT_EQ(s->objectToUpgrade[l]->activeSelf(), l == kLevel) << "look " << l;
        } else {
            // Here the sprites are the per-level list, while objectToUpgrade holds the objects
            // that wear the chosen sprite, so all of them must show the same one.
            ASSERT_EQ(s->spriteToChangeOnUpgrade.size(), 4u);
            EXPECT_NE(s->spriteToChangeOnUpgrade[kLevel], s->spriteToChangeOnUpgrade[0]) << "the look does not change";
            for (const auto& o : s->objectToUpgrade) EXPECT_EQ(pictureOf(o), s->spriteToChangeOnUpgrade[kLevel].name);
        }
    }
}

// Keys of machines, and keys of the food itself.
class MachineUpgrade : public UpgradeLooks {};
// Neither class adds anything: a TEST_P is instantiated through its fixture class, so separate
// classes let the cooking and picture tests take different case lists while the UpgradeLooks test
// takes both.
class FoodUpgrade : public UpgradeLooks {};

TEST_P(MachineUpgrade, CookingPlacesCookAtTheirLevelTwoSpeed) {
    std::vector<TappingObject*> cookers;
    // A key may also sit on stations that have no timer; those have no speed to measure.
    for (TappingObject* s : keyed())
        if (s->timerType != TimerType::None) cookers.push_back(s);
    ASSERT_FALSE(cookers.empty()) << GetParam().key << " changes no cooking";
    TappingObject* cooker = nullptr;
    ASSERT_TRUE(playUntil(
        [&] {
            // If several are cooking in the same frame the last one is kept; any of them will do.
            for (TappingObject* c : cookers)
                if (c->OnTheTimer) cooker = c;
            return cooker != nullptr;
        },
        20))
        << "nothing came to cook";
    SCOPED_TRACE(cooker->gameObject().path());
    ASSERT_EQ(cooker->timerUpgradeValue.size(), 4u);
    ASSERT_LT(cooker->timerUpgradeValue[kLevel], cooker->timerUpgradeValue[0]) << "no faster than the plain one";
    // Until the cook timer ends (a machine that starts by itself begins again at once).
    int frames = 0;
    // A fill lower than in the frame before means the timer has already begun again, which
    // OnTheTimer alone would not show. The limit of 1000 frames keeps a timer that never ends from
    // hanging the test.
    for (float fill = 0; frames < 1000; ++frames) {
        player_->frames(1);
        if (!cooker->OnTheTimer || cooker->timerImage->fillAmount() < fill) break;
        fill = cooker->timerImage->fillAmount();
    }
    // The value sets the cooking time as 1 / (1 - value) seconds: 0.75 would give 4 s and 0.5
    // would give 2 s, which is why a smaller value is faster. The count moves in whole frames and
    // starts only once the timer is seen running, hence the tolerance.
    EXPECT_NEAR(frames * kDt, 1 / (1 - cooker->timerUpgradeValue[kLevel]), 2.5 * kDt);
}

TEST_P(FoodUpgrade, TheIngredientLiesOnThePlateAndInTheBubbleWithItsLevelTwoPicture) {
    const Items* item = ingredient();
    ASSERT_NE(item, nullptr) << GetParam().key << " upgrades a machine, not an ingredient";
    ASSERT_EQ(item->UpgradingImages.size(), 4u);
    const std::string look = item->UpgradingImages[kLevel].name;
    // If both pictures had the same name, the checks below could not tell level 2 from the plain
    // look.
    EXPECT_NE(look, item->UpgradingImages[0].name);

    LevelHandling& level = *SceneControllers::levelHandling();
    // Being in the list is not enough: the bubble is read only once the customer has hasTime set.
    ASSERT_TRUE(playUntil([&] { return !level.customers.empty() && level.customers[0]->hasTime; }, 15));
    Customer& guest = *level.customers[0].get();
    const auto& items = SceneControllers::orderHandler()->AllItemsInGame;
    // The bubble's icons run parallel to AllItemsInGame, so the ingredient's position there is
    // also the position of its icon in FirstOrderList.
    const size_t k = static_cast<size_t>(item - items.data());
    const engine::GameObject& icon = *guest.FirstOrderList.at(k).get();
    EXPECT_TRUE(icon.activeInHierarchy());
    for (auto* sprite : icon.getComponentsInChildren<engine::SpriteRenderer>(true)) EXPECT_EQ(sprite->picture.name, look);

    const ActionPerformOnMe* onPlate = nullptr;
    ASSERT_TRUE(playUntil(
        [&] {
            // The entry is recognised by its upgrade key and by having been performed, so it does
            // not matter which plate the player used.
            for (TappingObject* p : player_->plates())
                for (const auto& e : p->myActionList)
                    if (e.actionPerformed && e.UpgradeString == GetParam().key) onPlate = &e;
            return onPlate != nullptr;
        },
        30))
        << "the order was never made";
    EXPECT_EQ(pictureOf(onPlate->performActionOn), look);
}

// Scene and restaurant go together: scene 3 with restaurant 1, scene 5 with restaurant 2.
const UpgradeCase kMachines[] = {UpgradeCase{"Toaster", 3, 1, "Toaster", OrderTpye::bread},
                                 UpgradeCase{"JuiceMaker", 3, 1, "JuiceMaker", OrderTpye::juice},
                                 UpgradeCase{"Grill", 5, 2, "Grill", OrderTpye::chicken}};
// The first field only names the test; for the fish it differs from the stored key, DinnerFish.
const UpgradeCase kFood[] = {UpgradeCase{"Bread", 3, 1, "Bread", OrderTpye::bread},
                             UpgradeCase{"juice", 3, 1, "juice", OrderTpye::juice},
                             UpgradeCase{"fish", 5, 2, "DinnerFish", OrderTpye::fish}};
// GoogleTest builds the test's name from this, so names must be unique within a list and use plain
// letters and digits.
const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };
// UpgradeLooks is instantiated twice, so the prefixes must differ; Keys can be used twice below
// because the fixtures differ.
INSTANTIATE_TEST_SUITE_P(Machines, UpgradeLooks, ::testing::ValuesIn(kMachines), kCaseName);
INSTANTIATE_TEST_SUITE_P(Food, UpgradeLooks, ::testing::ValuesIn(kFood), kCaseName);
INSTANTIATE_TEST_SUITE_P(Keys, MachineUpgrade, ::testing::ValuesIn(kMachines), kCaseName);
INSTANTIATE_TEST_SUITE_P(Keys, FoodUpgrade, ::testing::ValuesIn(kFood), kCaseName);

// --- every key, every list ------------------------------------------------------

struct KitchenKeys {
    const char* name;
    int scene;
    std::vector<std::string> keys;  // what the restaurant's shop sells
};

void PrintTo(const KitchenKeys& k, std::ostream* os) { *os << k.name; }

class UpgradeLists : public GameFixture<>, public ::testing::WithParamInterface<KitchenKeys> {};

// The shop sells four levels of every key, and whatever a kitchen picks by a
// level has one entry per level: a level bought can never pick past a list.
TEST_P(UpgradeLists, EveryKeyTheShopSellsChangesAStationAndEveryListHasFourLevels) {
    load(GetParam().scene);
    std::vector<TappingObject*> stations = world().findComponents<TappingObject>(true);
    // One station per key is enough, and it must also have hasUpgrade set: a matching string alone
    // does not count.
    for (const std::string& key : GetParam().keys)
        EXPECT_TRUE(std::any_of(stations.begin(), stations.end(),
                                [&](TappingObject* s) { return s->hasUpgrade && s->upgradeString == key; }))
            << "no station shows " << key;
    for (TappingObject* s : stations) {
        SCOPED_TRACE(s->gameObject().path());
        if (s->hasUpgrade) {
            // Only the list that the station's upgradeType picks from is measured; the other may
            // have any length.
            EXPECT_EQ(s->upgradeType == UpgradeType::ObjectBased ? s->objectToUpgrade.size()
                                                                 : s->spriteToChangeOnUpgrade.size(),
                      4u);
        }
        if (s->timerType != TimerType::None) {
            EXPECT_EQ(s->timerUpgradeValue.size(), 4u);
        }
        // Unlike the lists above, these are checked for every action, whether or not the station
        // has an upgrade or a timer.
        for (const auto& e : s->myActionList) {
            EXPECT_EQ(e.unCooked.size(), 4u) << e.actionName;
            EXPECT_EQ(e.Cooked.size(), 4u) << e.actionName;
            EXPECT_EQ(e.overCooked.size(), 4u) << e.actionName;
        }
    }
    for (const Items& item : world().findComponent<OrderHandler>()->AllItemsInGame)
        EXPECT_EQ(item.UpgradingImages.size(), 4u) << item.itemPlayerPrefStringName;
}

INSTANTIATE_TEST_SUITE_P(
    Kitchens, UpgradeLists,
    ::testing::Values(KitchenKeys{"BreakFast", 3, {"Toaster", "FryingPan", "JuiceMaker", "Bread", "Jam", "Cheese", "Egg",
                                                   "Bluberry", "juice"}},
                      KitchenKeys{"Dinner", 5, {"Grill", "Fryer", "ColaMachine", "chicken", "DinnerFish", "salad", "redSauce",
                                                "brownSauce", "lemon", "cola"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
