// Level 1 of every restaurant, played from the restaurant choice by the script
// of tests/scripts/restaurants/<Restaurant>-level1.json: won, and level 2 open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunScript.h"
#include "core/Restaurants.h"
#include "core/SavedKeys.h"

namespace tapkitchen {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::vector<std::string> restaurantScripts() {
    // Runs while gtest registers the tests, before any of them starts, so a script added to the
    // folder becomes a test of its own without a change here. Only the file name is kept.
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(fs::path(TK_FIXTURES_DIR) / ".." / "scripts" / "restaurants"))
        if (f.path().extension() == ".json") names.push_back(f.path().filename().string());
    // A directory is iterated in no specified order; sorting keeps the order of the tests the same
    // on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

class RestaurantLevelOne : public ::testing::TestWithParam<std::string> {};

TEST_P(RestaurantLevelOne, IsWonFromTheRestaurantChoiceAndOpensLevelTwo) {
    json report = runScript("restaurants/" + GetParam());
    ASSERT_FALSE(report.empty());
    // Indexing a missing key of this non-const report yields null, which fails the comparison
    // instead of crashing.
    EXPECT_EQ(report["objects"]["LevelHandling.LevelComplete"]["activeInHierarchy"], true);
    const int restaurant = report["components"]["RestaurantSelectionManager"][0]["selectedTable"];
    ASSERT_NE(Restaurants::byNumber(restaurant), nullptr) << "no restaurant " << restaurant;
    const std::string level2 = SavedKeys::levelKey(restaurant, 2);
    EXPECT_EQ(report["prefs"][level2], 1) << level2;
}

INSTANTIATE_TEST_SUITE_P(Scripts, RestaurantLevelOne, ::testing::ValuesIn(restaurantScripts()),
                         [](const auto& info) {
                             std::string name = fs::path(info.param).stem().string();  // "BreakFast-level1"
                             // gtest takes only letters, digits and underscores in a test name,
                             // and each must be unique: "BreakFast-level1" becomes
                             // "BreakFast_level1", so a script named "BreakFast_level1.json"
                             // beside it would clash.
                             std::replace_if(
                                 name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}  // namespace
}  // namespace tapkitchen
