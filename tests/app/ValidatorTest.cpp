// `tapkitchen validate` on the shipped scenes, and on copies of them that each
// break one thing the game relies on across its scenes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunScript.h"

namespace tapkitchen {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Runs validate and tidy as child processes and compares what they print with the exact text
// expected. The shipped assets must give no problem lines; each row of kBrokenCopies edits one
// JSON file in a private copy of the assets and lists what validate must then say. The fixture
// makes that copy before a case and removes it afterwards, while the test body loads the file,
// applies the row's edit, writes it back and validates the whole copy. The edits go through
// helpers that return references into the loaded document, so an assignment changes it directly.
// Messages are compared word for word and in order, so new wording in the validator, or a change
// to the scene data they quote, needs the table changed with it.
struct Verdict {
    int status = -1;
    std::vector<std::string> problems;  // every line but the "ok FILE" ones
};

// No file is named after the command, so the report covers the assets as a whole: the expected
// lines below come from scenes, level tables and build.json.
Verdict validate(const std::string& assets) {
    ProgramRun run = runProgram("--assets '" + assets + "' validate");
    Verdict v{run.status, {}};
    std::istringstream lines(run.out);
    // rfind with position 0 looks only at the start of the line: "ok scenes/Dinner.json" is
    // dropped, while a problem with "ok " further along is kept.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("ok ", 0) != 0) v.problems.push_back(line);
    return v;
}

TEST(Validator, TheShippedScenesKeepEveryRule) {
    Verdict v = validate(TK_ASSETS_DIR);
    EXPECT_EQ(v.status, 0);
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // problem lines themselves.
    EXPECT_EQ(v.problems, std::vector<std::string>{});
}

// Every data file is kept in the one layout `tapkitchen tidy` writes, so that a
// designer's change shows as the lines it changed.
TEST(Validator, TheShippedDataIsInTheTidyLayout) {
    // TK_ASSETS_DIR is a string literal here, joined with its neighbours at compile time.
    ProgramRun run = runProgram("--assets '" TK_ASSETS_DIR "' tidy --check");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

// The order of the calls matters: --check names the file and gives status 1, the plain command
// rewrites it in place, and the second --check shows that tidy's own output passes as tidy.
TEST(Validator, TidyRewritesAnUntidyFileAndCheckNamesIt) {
    // The process id keeps test runs that go on at the same time from sharing the file.
    const fs::path file = fs::path(::testing::TempDir()) / ("untidy-" + std::to_string(getpid()) + ".json");
    // Untidy in two ways: the spacing, and a number with floating-point noise, 0.8699999999999998,
    // which has to come back as 0.87.
    std::ofstream(file) << "{ \"objects\" : [ {\"name\":\"Plank\", \"position\": [0.8699999999999998, 1]} ] }";
    ProgramRun check = runProgram("tidy --check '" + file.string() + "'");
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find(file.string() + ": not in the tidy layout"), std::string::npos) << check.out;
    EXPECT_EQ(runProgram("tidy '" + file.string() + "'").status, 0);
    std::ifstream in(file);
    // The empty braces stand for the end-of-stream iterator, so the whole file is compared, its
    // final line break included.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "{\"objects\": [{\"name\": \"Plank\", \"position\": [0.87, 1]}]}\n");
    EXPECT_EQ(runProgram("tidy --check '" + file.string() + "'").status, 0);
    fs::remove(file);
}

// The object at a path of names in a scene file.
json& object(json& scene, const std::string& path) {
    // The object reached so far; null before the first name, and again while the next name is
    // being looked for.
    json* found = nullptr;
    std::istringstream names(path);
    for (std::string name; std::getline(names, name, '/');) {
        // For "Kitchen/Grill", Kitchen is looked up in the scene's top-level objects and Grill in
        // Kitchen's children. at() throws when an object on the way has no children list.
        json& list = found ? found->at("children") : scene.at("objects");
        // Cleared so that a name without a match is noticed below. The list stays valid, being a
        // reference into the document and not to this pointer.
        found = nullptr;
        // The loop does not stop at a match, so of siblings with the same name the last one is
        // taken.
        for (json& o : list)
            if (o["name"] == name) found = &o;
        if (!found) throw std::runtime_error("no object " + path);
    }
    // The path must hold at least one name; with none the loop never runs and there is nothing to
    // point at.
    return *found;
}

// Gives the first component of the type, as a reference that holds until entries are added to or
// removed from the lists around it. A missing one throws, so a row whose target has gone from the
// shipped scene fails instead of testing an unbroken copy.
json& component(json& scene, const std::string& path, const std::string& type) {
    for (json& c : object(scene, path)["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error(path + " has no " + type);
}

// Drops the entries of a list whose field holds the value.
void drop(json& list, const std::string& field, const json& value) {
    // erase returns the entry after the removed one, so the loop steps forward only past an entry
    // it keeps; stepping after an erase would skip one. Each entry should have the field, since
    // indexing a missing one adds it as null.
    for (auto it = list.begin(); it != list.end();) it = (*it)[field] == value ? list.erase(it) : it + 1;
}

// A level button authored on the canvas, beside the ones the layout lays out from the level table.
json& authoredButton(json& scene, const std::string& name, int number) {
    // The Mode9 rows pass 8, one below the number in the name, and the validator speaks of level
    // 9.
    json& children = object(scene, "Canvas")["children"];
    // json::array is spelled out so that braces around a single object are taken as a list of one.
    children.push_back({{"name", name},
                        {"components", json::array({{{"type", "LockingLevel"}, {"MyNumber", number}}})},
                        {"children", json::array({{{"name", "Lock"}}})}});
    // The button just added is the last child and LockingLevel its one component. Returning that
    // component lets a row set MyTarget or MyValue on it at once; the reference must not be kept
    // past another change to the children.
    return children.back()["components"][0];
}

// One row of the table: a single edit to a single file, and the complete answer expected from
// validate.
struct BrokenCopy {
    const char* name;
    const char* file;  // relative to assets/
    // Edits the parsed document in place. It may throw when the object it looks for is not there,
    // which fails the case.
    std::function<void(json&)> breakIt;
    std::vector<std::string> problems;  // exactly what validate reports; none: the copy passes
};
// GoogleTest finds this by argument-dependent lookup and shows a case by its name; otherwise it
// would print the struct's raw bytes.
void PrintTo(const BrokenCopy& c, std::ostream* os) { *os << c.name; }

// The whole assets tree is copied, not just the edited file, because many rules compare files: a
// level button with the levels of its kitchen, or a shop's key with the stations that read it.
class ValidatorOnABrokenCopy : public ::testing::TestWithParam<BrokenCopy> {
protected:
    void SetUp() override {
        // The case name and the process id together keep cases that run at the same time in
        // separate directories.
        assets_ = fs::path(::testing::TempDir()) /
                  ("validator-" + std::string(GetParam().name) + "-" + std::to_string(getpid()));
        // Without an overwrite option, fs::copy fails on files that already exist, so a leftover
        // tree has to go first.
        fs::remove_all(assets_);
        fs::copy(TK_ASSETS_DIR, assets_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(assets_); }

    // The root of this case's copy, handed to --assets. The edits land here and not in the shipped
    // tree.
    fs::path assets_;
};

TEST_P(ValidatorOnABrokenCopy, ReportsExactlyTheBrokenRule) {
    const BrokenCopy& c = GetParam();
    const fs::path file = assets_ / c.file;
    // The temporary stream closes at the end of this statement, before the same file is opened
    // again for writing.
    json doc = json::parse(std::ifstream(file));
    c.breakIt(doc);
    // Written with an indent of one space, so the layout changes along with the content. The row
    // that expects no problems shows that validate does not object to that.
    std::ofstream(file) << doc.dump(1);
    Verdict v = validate(assets_.string());
    EXPECT_EQ(v.status, c.problems.empty() ? 0 : 1);
    // The full list is compared, so each consequence of an edit must be in the row: in
    // ShopSellsARestaurantUnlock one changed key breaks two rules and gives two lines.
    EXPECT_EQ(v.problems, c.problems);
}

// Relative to the assets directory, as the validator prints them. The BreakFast pair belongs to
// restaurant 1 and the Dinner pair to restaurant 2; in each, the Levels file is the level
// selection and the other one the kitchen it starts.
const char* const kBreakFastLevels = "scenes/BreakFastLevels.json";
const char* const kBreakFast = "scenes/BreakFast.json";
const char* const kDinnerLevels = "scenes/DinnerLevels.json";
const char* const kDinner = "scenes/Dinner.json";

// The edits count from 0, while the messages count levels and table rows from 1: levels[8] is row
// 9, and GameLevel without entry 49 leaves level 50 with none. List paths inside a message, such
// as AllItemsInGame/0, stay counted from 0. An erase(3) on a list for 4 shop levels takes the last
// entry and leaves 3.
const BrokenCopy kBrokenCopies[] = {
    {"LevelButtonNotNamedByItsKey", kBreakFastLevels,
     [](json& s) { authoredButton(s, "Level77", 6); },
     {"scenes/BreakFastLevels.json: Canvas/Level77: level buttons: \"Level77\" is no level key of "
      "restaurant 1 (Level1 to Level50), so the button never unlocks"}},
    {"LevelButtonWithAnUnknownTarget", kDinnerLevels,
     [](json& s) { authoredButton(s, "Mode9", 8)["MyTarget"] = 3; },
     {"scenes/DinnerLevels.json: Canvas/Mode9: level buttons: MyTarget 3 is no index of "
      "_2Selection.LevelTargetTypes (it has 3)"}},
    {"RecipeDropped", kBreakFast,
     [](json& s) { drop(component(s, "Main Camera", "OrderHandler")["AllOrdersInGame"], "orderName", "jamBread"); },
     {"scenes/BreakFast.json: Main Camera: recipes: OrderHandler.AllOrdersInGame has no recipe for jamBread, which "
      "level 5 asks for"}},
    {"IngredientsSwapped", kDinner,
     [](json& s) {
         // The swap puts two entries out of place, Cheese at 1 and Jam at 2, but one line is
         // expected, for the first that differs.
         json& items = component(s, "Main Camera", "OrderHandler")["AllItemsInGame"];
         std::swap(items[1], items[2]);
     },
     {"scenes/Dinner.json: Main Camera: item order: OrderHandler.AllItemsInGame/1 is Cheese where Jam belongs; the "
      "list follows AllItems (Bread, Jam, Cheese, Egg, Bluberry, juice, chicken, cola, salad, fish, redSauce, "
      "brownSauce, lemon)"}},
    {"IngredientPicturesShortOfTheShop", kBreakFast,
     [](json& s) { component(s, "Main Camera", "OrderHandler")["AllItemsInGame"][0]["UpgradingImages"].erase(3); },
     {"scenes/BreakFast.json: Main Camera: upgrade lists: OrderHandler.AllItemsInGame/0/UpgradingImages has 3 "
      "entries for the 4 levels the shop sells of \"Bread\""}},
    {"CookTimesShortOfTheShop", kDinner,
     [](json& s) { component(s, "Kitchen/Grill", "TappingObject")["timerUpgradeValue"].erase(3); },
     {"scenes/Dinner.json: Kitchen/Grill: upgrade lists: timerUpgradeValue has 3 entries for the 4 levels the shop "
      "sells of \"Grill\""}},
    {"ShopKeyRenamed", kDinnerLevels,
     [](json& s) { object(s, "Canvas/Shop/Grill")["set"]["ShopHandling.UpgradePlayerPref"] = "DinnerGrill"; },
     {"scenes/DinnerLevels.json: Canvas/Shop/Grill: shop keys: sells \"DinnerGrill\", which nothing in "
      "scenes/Dinner.json reads: buying it changes nothing"}},
    {"KitchenReadsAnotherRestaurantsShopKey", kDinner,
     [](json& s) { component(s, "Counter/Glass1", "TappingObject")["upgradeString"] = "juice"; },
     {"scenes/Dinner.json: Counter/Glass1: shop keys: reads \"juice\", which restaurant 1's shop sells and its own "
      "does not: buying it there changes this kitchen"}},
    // Nothing sells it, so the glass keeps its first look: nothing wrong for the child.
    {"KitchenReadsAKeyNoShopSells", kDinner,
     [](json& s) { component(s, "Counter/Glass1", "TappingObject")["upgradeString"] = "DinnerGlass"; },
     {}},
    {"RecipeTableWithoutTheEmptyOrderFirst", kBreakFast,
     [](json& s) { drop(component(s, "Main Camera", "OrderHandler")["AllOrdersInGame"], "orderName", "None"); },
     {"scenes/BreakFast.json: Main Camera: recipes: the first recipe of OrderHandler.AllOrdersInGame is not the empty "
      "order (None, no items): a plate that makes no recipe would pass for it"}},
    {"LevelButtonPromisesAnotherTarget", kDinnerLevels,
     [](json& s) { json& b = authoredButton(s, "Mode9", 8); b["MyTarget"] = 1, b["MyValue"] = 5; },
     {"scenes/DinnerLevels.json: Canvas/Mode9: level buttons: MyTarget 1 (OrderBased) is not the target of "
      "level 9 of scenes/Dinner.json, which is CustomerBased"}},
    {"LevelButtonPromisesAnotherNumber", kDinnerLevels,
     [](json& s) { authoredButton(s, "Mode9", 8)["MyValue"] = 99; },
     {"scenes/DinnerLevels.json: Canvas/Mode9: level buttons: MyValue 99 promises 99 customers, but level 9 "
      "of scenes/Dinner.json asks for 5"}},
    {"KitchenUpgradeUnderALevelKey", kDinner,
     [](json& s) { component(s, "Counter/Glass1", "TappingObject")["upgradeString"] = "Level3"; },
     {"scenes/Dinner.json: Counter/Glass1: saved keys: \"Level3\" is a key the game keeps the child's progress under; an "
      "upgrade needs a key of its own"}},
    {"ShopSellsARestaurantUnlock", kDinnerLevels,
     [](json& s) { object(s, "Canvas/Shop/fish")["set"]["ShopHandling.UpgradePlayerPref"] = "fish"; },
     {"scenes/DinnerLevels.json: Canvas/Shop/fish: saved keys: \"fish\" is a key the game keeps the child's progress "
      "under; an upgrade needs a key of its own",
      "scenes/DinnerLevels.json: Canvas/Shop/fish: shop keys: sells \"fish\", which nothing in scenes/Dinner.json reads: "
      "buying it changes nothing"}},
    {"MenuRatesAnotherPackage", "scenes/MainMenu.json",
     [](json& s) { component(s, "Main Camera", "_1MainMenu")["GooglePackage"] = "com.tapkitchen.game"; },
     {"scenes/MainMenu.json: /objects/0/components/1: GooglePackage \"com.tapkitchen.game\" is not the game's package "
      "\"com.tapkitchen.cooking\" of settings.json, which the other store links open; leave it out"}},
    {"StationOpeningWithAnotherRestaurantsKey", kBreakFast,
     [](json& s) { component(s, "Counter/JuiceMaker", "TappingObject")["unlockingString"] = "Mode3"; },
     {"scenes/BreakFast.json: Counter/JuiceMaker: station locks: opens with \"Mode3\", which is no level key of "
      "restaurant 1 (Level1 to Level50): it would never arrive"}},
    {"StationOpeningPastTheLastLevel", kBreakFast,
     [](json& s) { component(s, "Counter/JuiceMaker", "TappingObject")["unlockingString"] = "Level51"; },
     {"scenes/BreakFast.json: Counter/JuiceMaker: station locks: opens with \"Level51\", which is no level key of "
      "restaurant 1 (Level1 to Level50): it would never arrive"}},
    {"StationOpeningAtAValueNoKeyHolds", kBreakFast,
     [](json& s) { component(s, "Counter/JuiceMaker", "TappingObject")["objectValueForUnlocking"] = 2; },
     {"scenes/BreakFast.json: Counter/JuiceMaker: station locks: objectValueForUnlocking 2 is not the 1 a reached "
      "level's key holds: it would never arrive, or always"}},
    {"TutorialLevelDropped", kBreakFast,
     [](json& s) { component(s, "Main Camera", "TutorialManager")["GameLevel"].erase(49); },
     {"scenes/BreakFast.json: Main Camera: tutorial levels: TutorialManager.GameLevel has 49 entries for the 50 "
      "levels of LevelHandling.ArrayOfAllLevels; level 50 has none"}},
    {"StandingPointRemovedInATutorialKitchen", kBreakFast,
     [](json& s) { component(s, "Main Camera", "LevelHandling")["CharacterStandingPoints"].erase(2); },
     {"scenes/BreakFast.json: Main Camera: standing points: LevelHandling.CharacterStandingPoints has 2 places; the "
      "tutorial of level 1 keeps places 0 and 2 free for its one customer in place 1, so it needs at least 3"}},
    {"PlacedPopupSetsAFieldItsLabelLacks", kDinnerLevels,
     [](json& s) { object(s, "Canvas/RatePopup")["set"]["Text/Label.txt"] = "Do you like it?"; },
     {"scenes/DinnerLevels.json: /objects/6/children/17/set/Text~1Label.txt: Canvas/RatePopup (a copy of "
      "templates/RatePopup.json): Label.txt: unknown field \"txt\"; expected one of text, fontSize, color, align, "
      "maxWidth"}},
    {"LevelTableRowWithAnUnknownOrder", "levels/Dinner.json",
     [](json& t) { t["levels"][8] = "CustomerBased 145s : chickenRedSauce | fish | cola | chikenRedSauce | chicken"; },
     {"levels/Dinner.json: row 9: level table: unknown order \"chikenRedSauce\" (an order name such as bread or "
      "jamBread+juice)"}},
    {"LevelTableRowsWithAnUnknownTypeAndNoTime", "levels/Dinner.json",
     [](json& t) {
         // Two bad rows in one table, each with its own line, show that the check goes on after
         // the first. Row 2 has a misspelt type; row 4 gives a number of orders where the seconds
         // belong.
         t["levels"][1] = "CustomersBased 95s : chicken | chicken | chicken";
         t["levels"][3] = "OrderBased 4 orders : chicken | cola";
     },
     {"levels/Dinner.json: row 2: level table: unknown level type \"CustomersBased\" (CustomerBased, OrderBased or "
      "TimeBased)",
      "levels/Dinner.json: row 4: level table: no time limit in seconds after the type (such as 90s)"}},
    {"LevelLayoutOfAnotherRestaurant", kDinnerLevels,
     [](json& s) { component(s, "Canvas/Levels", "LevelButtonLayout")["restaurant"] = 1; },
     {"scenes/DinnerLevels.json: Canvas/Levels: level layout: restaurant is 1, but this is the level selection of "
      "restaurant 2: its buttons would open another restaurant's levels"}},
    {"LevelLayoutWithoutTilesOrDot", kDinnerLevels,
     [](json& s) {
         // Two gaps in one component make one message that names both. The tiles are emptied and
         // the dot is removed, so an empty list counts as lacking just like an absent key.
         json& layout = component(s, "Canvas/Levels", "LevelButtonLayout");
         layout["tiles"] = json::array();
         layout.erase("dot");
     },
     {"scenes/DinnerLevels.json: Canvas/Levels: level layout: the 50 levels of scenes/Dinner.json have no pages: "
      "LevelButtonLayout lacks tiles, a dot"}},
    {"KitchenDroppedFromTheBuildList", "build.json",
     [](json& b) { drop(b["scenes"], "number", 5); },
     {"build.json: scene 5: build list: missing: the kitchen of restaurant 2, which its level selection (scene 4) "
      "starts"}},
};

// The lambda names each instance after its row, so a failure shows RecipeDropped and not an index.
// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, ValidatorOnABrokenCopy, ::testing::ValuesIn(kBrokenCopies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
