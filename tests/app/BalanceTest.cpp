// The balance table of `tapkitchen autoplay --all-restaurants`: every level of
// every shipped restaurant is won by a player who taps as a child would, with
// the hints on or off; a child who taps once a second wins the first ten levels
// of every kitchen, and one who taps only where the hint hand points wins level 1.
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

void expectEveryLevelWon(const std::string& command) {
    const std::map<int, size_t> shipped = shippedRestaurants();
    ASSERT_FALSE(shipped.empty());
    ProgramRun run = runProgram(command);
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

TEST(Balance, EveryLevelOfEveryShippedRestaurantIsWon) { expectEveryLevelWon("autoplay --all-restaurants"); }

TEST(Balance, EveryLevelOfEveryShippedRestaurantIsWonWithHintsOff) {
    expectEveryLevelWon("autoplay --all-restaurants --hints-off");
}

// Each kitchen's levels in `levels`, played by `player` (autoplay options): every one won.
void expectWonInEveryKitchen(const std::string& levels, const std::string& player) {
    const std::map<int, size_t> shipped = shippedRestaurants();
    ASSERT_FALSE(shipped.empty());
    for (const auto& [restaurant, count] : shipped) {
        const int scene = Restaurants::byNumber(restaurant)->gameplay;
        ProgramRun run = runProgram("autoplay --scene " + std::to_string(scene) + " --level " + levels + " " + player + " 2>&1");
        EXPECT_EQ(run.status, 0) << "restaurant " << restaurant << "\n" << run.out;
        EXPECT_EQ(run.out.find("failed"), std::string::npos) << "restaurant " << restaurant << "\n" << run.out;
    }
}

TEST(Balance, AChildTappingOnceASecondWinsTheFirstTenLevelsOfEveryKitchen) {
    expectWonInEveryKitchen("1 2 3 4 5 6 7 8 9 10", "--pace 1");
}

TEST(Balance, AChildTappingOnlyWhereTheHintHandPointsWinsLevelOneOfEveryKitchen) {
    expectWonInEveryKitchen("1", "--follow-hints");
}

}  // namespace
}  // namespace tapkitchen
