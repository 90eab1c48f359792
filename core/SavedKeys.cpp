#include "core/SavedKeys.h"

#include <array>
#include <cstddef>

namespace tapkitchen {

std::string SavedKeys::levelPrefix(int restaurant) {
    static const std::array<const char*, 11> prefixes = {"Level",   "Mode",   "select", "stage", "select1", "stage1",
                                                         "Mode1",   "Age",    "chose",  "test",  "home"};
    if (restaurant < 1 || restaurant > 11) return {};
    return prefixes[static_cast<std::size_t>(restaurant - 1)];
}

std::string SavedKeys::levelKey(int restaurant, int levelNumber) {
    return levelPrefix(restaurant) + std::to_string(levelNumber);
}

std::string SavedKeys::tutorialKey(int levelIndex) { return "Tutorial" + std::to_string(levelIndex); }
std::string SavedKeys::tutorialModeKey(int levelIndex) { return "TutorialMode" + std::to_string(levelIndex); }

}  // namespace tapkitchen
