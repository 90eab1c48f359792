/*
 * Builds the keys formed at run time and recognises them again. isGameKey takes the prefixes and
 * unlock keys from the rows of Restaurants, as levelKey does its prefix, so a new row is covered
 * by both.
 */
#include "core/SavedKeys.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/Restaurants.h"

namespace tapkitchen {

std::string SavedKeys::levelKey(int restaurant, int levelNumber) {
    const Restaurants::Row* r = Restaurants::byNumber(restaurant);
    return (r ? r->levelPrefix : "") + std::to_string(levelNumber);
}

std::string SavedKeys::tutorialKey(int levelIndex) { return "Tutorial" + std::to_string(levelIndex); }
std::string SavedKeys::tutorialModeKey(int levelIndex) { return "TutorialMode" + std::to_string(levelIndex); }

namespace {

// `key` is `prefix` followed by a decimal number and then `suffix`.
bool numbered(std::string_view key, std::string_view prefix, std::string_view suffix = {}) {
    // The size test demands at least one digit, since all_of accepts an empty range: "Level" alone
    // is refused, while "Level12First" with suffix "First" leaves "12".
    if (key.size() <= prefix.size() + suffix.size() || !key.starts_with(prefix) || !key.ends_with(suffix)) return false;
    const std::string_view digits = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    return std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

bool SavedKeys::isGameKey(const std::string& key) {
    for (const char* fixed : {Coins, Vibration, Music, Volume, IsFirstTime, IsFirst, IsSecond, ConsentSet, PolicyOff, IsWeRated,
                              HintsOff})
        if (key == fixed) return true;
    if (numbered(key, "Tutorial") || numbered(key, "TutorialMode")) return true;
    for (const Restaurants::Row& r : Restaurants::all()) {
        if (r.unlockKey && key == r.unlockKey) return true;
        // The empty marker matches the plain level key, the other two the same key with the marker
        // appended.
        for (const char* marker : {"", "First", "Second"})
            if (numbered(key, r.levelPrefix, marker)) return true;
    }
    return false;
}

}  // namespace tapkitchen
