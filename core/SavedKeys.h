// The catalogue of saved values: every fixed key, and the keys formed at run
// time for level progress and finished tutorials. The restaurants' unlock keys
// and level prefixes stand in their rows of Restaurants. The key texts are the
// game's own and must stay exactly as they are, so stored progress keeps its meaning.
#pragma once

#include <string>

namespace tapkitchen {

class SavedKeys {
public:
    static constexpr const char* Coins = "Coins";
    static constexpr const char* Vibration = "Vibration";
    static constexpr const char* Music = "Music";    // sound effects
    static constexpr const char* Volume = "Volume";  // background music
    static constexpr const char* IsFirstTime = "IsFirstTime";
    static constexpr const char* IsFirst = "IsFirst";
    static constexpr const char* IsSecond = "IsSecond";
    static constexpr const char* ConsentSet = "ConsentSet";
    static constexpr const char* PolicyOff = "PolicyOff";
    static constexpr const char* IsWeRated = "IsWeRated";
    static constexpr const char* HintsOff = "HintsOff";  // never written: hints on

    // The key of level `levelNumber` (counted from 1) of restaurant 1..11: its
    // prefix directly followed by the number ("Level7", "Age12"). Prefixes such as
    // "Mode" and "Mode1" therefore share keys ("Mode12" is also level 2 of
    // restaurant 7). Any other restaurant number has no prefix.
    static std::string levelKey(int restaurant, int levelNumber);
    // Finished tutorial of a level index (from 0), restaurant 1 and restaurant 2.
    static std::string tutorialKey(int levelIndex);
    static std::string tutorialModeKey(int levelIndex);

    // A key the game forms itself: a fixed key, a restaurant unlock, a level key of
    // any restaurant or one of its button's unlock markers, a finished tutorial.
    // An authored upgrade or shop key must be none of these, or buying it would
    // change the child's progress.
    static bool isGameKey(const std::string& key);
};

}  // namespace tapkitchen
