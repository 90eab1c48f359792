// A restaurant's levels as its designer writes them: a JSON file whose "levels"
// hold one line per level, read into the Levels the kitchen plays.
//
//   "CustomerBased 80s : bread | bread"
//   "OrderBased 120s 8 orders : jamBread+juice | bread"
//   "TimeBased 100s 150 coins : cheeseBread | eggBread+juice"
//
// The type, the time limit, the target where the type has one, then the scripted
// customers in order of arrival, each with one order or two joined by "+".
// A level's name is its line number.
#pragma once

#include <string>
#include <vector>

#include "level/Levels.h"
#include "platform/Engine.h"

namespace tapkitchen {

class LevelTable {
public:
    struct Fault {
        int row;  // from 1; 0 for the file as a whole
        std::string what;
    };

    // `path` is read, `shownName` is how messages name it. Every bad row is a fault.
    static LevelTable read(const std::string& path, const std::string& shownName);
    // The levels of a table file under the assets folder; throws SceneError naming the first fault.
    static std::vector<Levels> load(const std::string& assetsDir, const std::string& file);
    // The table of a restaurant, as a file under the assets folder: levels/BreakFast.json.
    static std::string fileOf(const char* restaurantName);
    // The table a scene of the build list plays: its restaurant's, when it is the kitchen
    // of a restaurant (its number and name); none for any other scene, which lists its own levels.
    static std::string fileOf(const engine::Engine::SceneEntry& scene);
    // One row, or why it is refused.
    static bool parseRow(const std::string& row, Levels& out, std::string& fault);

    std::vector<Levels> levels;
    std::vector<Fault> faults;
};

}  // namespace tapkitchen
