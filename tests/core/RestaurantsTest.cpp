// The restaurant table held against what the game ships: the build list, the
// restaurant choice's cards and each restaurant's two scenes, loaded for real.
#include "core/Restaurants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SavedKeys.h"
#include "core/Scenes.h"
#include "level/LevelTable.h"
#include "progression/LevelUnlocking.h"
#include "progression/LockingLevel.h"
#include "progression/ProgressionScene.h"
#include "progression/RestaurantSelectionManager.h"
#include "progression/_2Selection.h"

namespace tapkitchen {

// Makes a failing parameter show as the restaurant's name.
void PrintTo(const Restaurants::Row& r, std::ostream* os) { *os << r.name; }

namespace {

using nlohmann::json;
using Row = Restaurants::Row;

// The build list's entry numbered `number`, or null.
json buildEntry(int number) {
    // Read from disk on each call. The entry is returned as a copy, so it outlives the parsed
    // list.
    const json build = json::parse(std::ifstream(TK_ASSETS_DIR "/build.json"));
    for (const json& s : build["scenes"])
        if (s["number"] == number) return s;
    return nullptr;
}

// Hands the row's number to the scene fixture, so each test starts with its own restaurant chosen.
class RestaurantRow : public ProgressionScene, public ::testing::WithParamInterface<Row> {
protected:
    RestaurantRow() : ProgressionScene(TK_ASSETS_DIR, GetParam().number) {}
};

TEST_P(RestaurantRow, TheBuildListHoldsItsLevelSelectionAndItsKitchenUnderItsName) {
    const Row& r = GetParam();
    // An unknown scene number gives null here, and reading a key from a const null json throws, so
    // both are asserted to be objects before their names are read.
    const json selection = buildEntry(r.levelSelection), kitchen = buildEntry(r.gameplay);
    ASSERT_TRUE(selection.is_object()) << "no scene " << r.levelSelection;
    ASSERT_TRUE(kitchen.is_object()) << "no scene " << r.gameplay;
    EXPECT_EQ(selection["name"], std::string(r.name) + "Levels");
    EXPECT_EQ(kitchen["name"], r.name);
    for (const json& s : {selection, kitchen})
        EXPECT_TRUE(std::filesystem::exists(TK_ASSETS_DIR "/" + s["file"].get<std::string>())) << s["file"];
}

// The level buttons carry the restaurant's level keys, one for each level of its kitchen.
TEST_P(RestaurantRow, ItsLevelSelectionNamesAButtonByItsLevelKeyForEachLevelOfItsKitchen) {
    const Row& r = GetParam();
    load(r.levelSelection);
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_NE(engine::Camera::main()->gameObject().getComponent<_2Selection>(), nullptr);
    const std::vector<LockingLevel*> buttons = world().findComponents<LockingLevel>(true);

    const engine::Engine::SceneEntry* kitchen = world().scene(r.gameplay);
    ASSERT_NE(kitchen, nullptr);
    // The level table of the kitchen sets how many buttons there must be, so a level added to the
    // table without a button fails here, as does a button without a level.
    const size_t levels = LevelTable::load(TK_ASSETS_DIR, LevelTable::fileOf(r.name)).size();
    ASSERT_GT(levels, 0u) << kitchen->file << " has no level table";
    EXPECT_EQ(buttons.size(), levels);
    std::set<int> numbers;
    for (const LockingLevel* b : buttons) {
        // MyNumber counts from zero and the keys from one: in the first restaurant the button with
        // MyNumber 0 must be called "Level1".
        EXPECT_EQ(b->gameObject().name(), SavedKeys::levelKey(r.number, b->MyNumber + 1)) << b->gameObject().path();
        numbers.insert(b->MyNumber);
    }
    // The set drops repeats. Three buttons numbered 0, 1 and 1 would pass the count above but
    // leave two numbers here.
    EXPECT_EQ(numbers.size(), levels) << "a level with two buttons";
    EXPECT_TRUE(world().errors().empty()) << world().errors().front();
}

// A child's press on the restaurant's card, every card open.
TEST_P(RestaurantRow, ItsCardOnTheRestaurantChoiceLeadsToItsLevelSelection) {
    const Row& r = GetParam();
    // A row without an unlock key has nothing to save. The keys are written before the load, so
    // the choice comes up with the cards already open.
    for (const Row& any : Restaurants::all())
        if (any.unlockKey) saved.write(any.unlockKey, 1);
    // Zero is no restaurant's number, so the number found after the press can only have been set
    // by it.
    SelectedRestaurant::selectedTable() = 0;
    load(Scenes::RestaurantChoice);
    press(std::string("Canvas/") + r.name);
    frames(60);
    EXPECT_EQ(RestaurantSelectionManager::selectedTable(), r.number);
    // The list must hold this one scene, so a second request, or one for another restaurant, fails
    // too.
    EXPECT_EQ(scenesAsked, std::vector<int>{r.levelSelection});
}

// The row's name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, RestaurantRow, ::testing::ValuesIn(Restaurants::all()),
                         [](const auto& info) { return std::string(info.param.name); });

// Chooses no restaurant, since the scene under test is the one where the choice is made.
class RestaurantChoice : public ProgressionScene {
protected:
    RestaurantChoice() : ProgressionScene(TK_ASSETS_DIR) {}
};

// The cards that start locked stand in the unlock list in restaurant order, each
// under the key of its own restaurant; the others are in no list.
TEST_F(RestaurantChoice, ListsTheLockedCardsInTheOrderOfTheirRestaurants) {
    load(Scenes::RestaurantChoice);
    const std::vector<LevelUnlocking*> locks = world().findComponents<LevelUnlocking>(true);
    ASSERT_EQ(locks.size(), 1u);
    std::vector<engine::GameObject*> listed, locked;
    for (const engine::ObjectRef& card : locks.front()->levels) listed.push_back(card.get());
    // The expected cards are gathered in table order and compared by position, so a card in the
    // wrong place fails just like a missing or an extra one.
    for (const Row& r : Restaurants::all())
        if (r.unlockKey) locked.push_back(world().find(std::string("Canvas/") + r.name));
    EXPECT_EQ(listed, locked);
}

// Addresses are compared, not contents: both lookups must point into the very table that all()
// gives, not at a copy. A level selection scene is not a kitchen and must find nothing.
TEST(RestaurantsTest, EachRowIsFoundByItsNumberAndByItsKitchen) {
    for (const Row& r : Restaurants::all()) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Restaurants::byNumber(r.number), &r);
        EXPECT_EQ(Restaurants::byGameplayScene(r.gameplay), &r);
        EXPECT_EQ(Restaurants::byGameplayScene(r.levelSelection), nullptr);
    }
}

// Scenes 6 and 25 belong to no restaurant: 6 lies between the second one's kitchen, 5, and the
// third one's level selection, 7, and 25 comes after the last kitchen, 24.
TEST(RestaurantsTest, NumbersOutsideTheElevenAreNoRestaurant) {
    for (int number : {-1, 0, 12}) EXPECT_EQ(Restaurants::byNumber(number), nullptr) << number;
    for (int scene : {Scenes::MainMenu, Scenes::RestaurantChoice, 6, 25})
        EXPECT_EQ(Restaurants::byGameplayScene(scene), nullptr) << scene;
}

// Each fact tells one restaurant from the others: a shared label would merge two
// restaurants on the dashboards, a shared scene or key would mix up two restaurants.
TEST(RestaurantsTest, NoTwoRestaurantsShareAFact) {
    // Each fact is paired with a function that turns it into text, so one loop can check them all.
    // A new text field in Row needs a line here to be covered.
    const std::vector<std::pair<const char*, std::function<std::string(const Row&)>>> facts = {
        {"number", [](const Row& r) { return std::to_string(r.number); }},
        {"name", [](const Row& r) { return r.name; }},
        {"level prefix", [](const Row& r) { return r.levelPrefix; }},
        {"choice label", [](const Row& r) { return r.choiceLabel; }},
        {"selection label", [](const Row& r) { return r.selectionLabel; }},
        {"win label", [](const Row& r) { return r.winLabel; }},
        {"customer win label", [](const Row& r) { return r.customerWinLabel; }},
    };
    for (const auto& [what, of] : facts) {
        std::set<std::string> seen;
        for (const Row& r : Restaurants::all()) {
            const std::string fact = of(r);
            EXPECT_FALSE(fact.empty()) << r.name << " has no " << what;
            // insert reports false in second when the value is already in the set, which means an
            // earlier row has it.
            EXPECT_TRUE(seen.insert(fact).second) << r.name << " shares its " << what << " \"" << fact << "\"";
        }
    }
    // Starts with the two scenes that belong to no restaurant. Level selections and kitchens then
    // go into the same set, so a kitchen that equals another row's level selection is caught as
    // well.
    std::set<int> scenes{Scenes::MainMenu, Scenes::RestaurantChoice};
    std::set<std::string> unlockKeys;
    for (const Row& r : Restaurants::all()) {
        EXPECT_TRUE(scenes.insert(r.levelSelection).second) << r.name << "'s level selection " << r.levelSelection;
        EXPECT_TRUE(scenes.insert(r.gameplay).second) << r.name << "'s kitchen " << r.gameplay;
        // A null key is skipped: it marks a card that starts open, and a std::string cannot be
        // built from null.
        if (r.unlockKey) {
            EXPECT_TRUE(unlockKeys.insert(r.unlockKey).second) << r.name << "'s unlock key " << r.unlockKey;
        }
    }
}

}  // namespace
}  // namespace tapkitchen
