#include "core/SavedKeys.h"

#include <array>
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string_view>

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

namespace {

// `key` is `prefix` followed by a decimal number and then `suffix`.
bool numbered(std::string_view key, std::string_view prefix, std::string_view suffix = {}) {
    if (key.size() <= prefix.size() + suffix.size() || !key.starts_with(prefix) || !key.ends_with(suffix)) return false;
    const std::string_view digits = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    return std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

bool SavedKeys::isGameKey(const std::string& key) {
    for (const char* fixed : {Coins, Vibration, Music, Volume, IsFirstTime, IsFirst, IsSecond, ConsentSet, PolicyOff, IsWeRated})
        if (key == fixed) return true;
    if (std::find(RestaurantUnlocks.begin(), RestaurantUnlocks.end(), key) != RestaurantUnlocks.end()) return true;
    if (numbered(key, "Tutorial") || numbered(key, "TutorialMode")) return true;
    for (int restaurant = 1; restaurant <= 11; ++restaurant)
        for (const char* marker : {"", "First", "Second"})
            if (numbered(key, levelPrefix(restaurant), marker)) return true;
    return false;
}

}  // namespace tapkitchen
