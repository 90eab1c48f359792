// The balance table of `tapkitchen autoplay --all-restaurants`: every level of
// every shipped restaurant is won by a player who taps as a child would.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunScript.h"
#include "core/Restaurants.h"
#include "level/LevelTable.h"

namespace tapkitchen {
namespace {

using nlohmann::json;

// The length of a restaurant's level table.
size_t levelsOf(const std::string& tableFile) { return json::parse(std::ifstream(tableFile))["levels"].size(); }

// Restaurant number: the levels of its kitchen, for every kitchen of the build list.
std::map<int, size_t> shippedRestaurants() {
    const std::string assets = TK_ASSETS_DIR;
    std::map<int, size_t> levels;
    const json build = json::parse(std::ifstream(assets + "/build.json"));
    for (const json& s : build["scenes"])
        if (const Restaurants::Row* r = Restaurants::byGameplayScene(s["number"].get<int>()))
            levels[r->number] = levelsOf(assets + "/" + LevelTable::fileOf(r->name));
    return levels;
}

TEST(Balance, EveryLevelOfEveryShippedRestaurantIsWon) {
    const std::map<int, size_t> shipped = shippedRestaurants();
    ASSERT_FALSE(shipped.empty());
    ProgramRun run = runProgram("autoplay --all-restaurants");
    EXPECT_EQ(run.status, 0) << run.out;

    std::map<int, std::map<int, std::string>> results;  // restaurant, level: won or lost
    std::istringstream lines(run.out);
    std::string header, last;
    std::getline(lines, header);
    EXPECT_EQ(header, "restaurant  level  result  time left  coins  orders");
    for (std::string line; std::getline(lines, line); last = line) {
        std::istringstream row(line);
        int restaurant = 0, level = 0;
        std::string result;
        if (row >> restaurant >> level >> result) results[restaurant][level] = result;
    }
    size_t total = 0;
    for (const auto& [restaurant, levels] : shipped) {
        ASSERT_GT(levels, 0u) << "restaurant " << restaurant;
        ASSERT_EQ(results[restaurant].size(), levels) << "restaurant " << restaurant;
        for (const auto& [level, result] : results[restaurant])
            EXPECT_EQ(result, "won") << "restaurant " << restaurant << " level " << level;
        EXPECT_NE(run.out.find("restaurant " + std::to_string(restaurant) + ": won " + std::to_string(levels) + " of " +
                               std::to_string(levels) + " levels, slowest level "),
                  std::string::npos)
            << run.out;
        total += levels;
    }
    EXPECT_EQ(results.size(), shipped.size());
    EXPECT_EQ(last, "won " + std::to_string(total) + " of " + std::to_string(total) + " levels");
}

}  // namespace
}  // namespace tapkitchen
