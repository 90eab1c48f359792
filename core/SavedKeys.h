// The catalogue of saved values: every fixed key, and the keys formed at run
// time for level progress and finished tutorials. The key texts are the game's
// own and must stay exactly as they are, so stored progress keeps its meaning.
#pragma once

#include <array>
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

    // The keys that open the restaurants which start locked, in the order of the
    // restaurant choice's unlock list: restaurants 2 to 8, then "Beef" for the
    // button placed last in that list.
    static constexpr const char* Dinner = "Dinner";
    static constexpr const char* Donut = "donut";
    static constexpr const char* Prowns = "prowns";
    static constexpr const char* Hotdog = "hotdog";
    static constexpr const char* Fish = "fish";
    static constexpr const char* Broast = "broast";
    static constexpr const char* BBQ = "BBQ";
    static constexpr const char* Beef = "Beef";
    static constexpr std::array<const char*, 8> RestaurantUnlocks{Dinner, Donut, Prowns, Hotdog, Fish, Broast, BBQ, Beef};

    // Level-progress prefix of restaurant 1..11; empty for any other number.
    static std::string levelPrefix(int restaurant);
    // The key of level `levelNumber` (counted from 1) of a restaurant: the prefix
    // directly followed by the number ("Level7", "Age12"). Prefixes such as "Mode"
    // and "Mode1" therefore share keys ("Mode12" is also level 2 of restaurant 7).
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
