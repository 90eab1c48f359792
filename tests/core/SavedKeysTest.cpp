/*
 * Holds the exact text of the keys under which progress is saved. A level key is the restaurant's
 * prefix with the level number, counted from one, put straight after it.
 */
#include "core/SavedKeys.h"

#include <gtest/gtest.h>

#include "core/Restaurants.h"

namespace tapkitchen {
namespace {

TEST(SavedKeysTest, EachRestaurantHasItsOwnLevelPrefix) {
    const char* prefixes[] = {"Level", "Mode", "select", "stage", "select1", "stage1",
                              "Mode1", "Age",  "chose",  "test",  "home"};
    for (int restaurant = 1; restaurant <= 11; ++restaurant) {
        std::string prefix = prefixes[restaurant - 1];
        SCOPED_TRACE(restaurant);
        EXPECT_EQ(Restaurants::byNumber(restaurant)->levelPrefix, prefix);
        EXPECT_EQ(SavedKeys::levelKey(restaurant, 1), prefix + "1");
        EXPECT_EQ(SavedKeys::levelKey(restaurant, 12), prefix + "12");
    }
}

// With no separator between prefix and number, different pairs can give one text: "Mode" with 12
// and "Mode1" with 2 are both "Mode12". Progress saved under such a key is therefore seen by both
// restaurants.
TEST(SavedKeysTest, NeighbouringPrefixesShareKeys) {
    EXPECT_EQ(SavedKeys::levelKey(2, 12), "Mode12");
    EXPECT_EQ(SavedKeys::levelKey(2, 12), SavedKeys::levelKey(7, 2));
    EXPECT_EQ(SavedKeys::levelKey(3, 13), "select13");
    EXPECT_EQ(SavedKeys::levelKey(3, 13), SavedKeys::levelKey(5, 3));
    EXPECT_EQ(SavedKeys::levelKey(4, 11), SavedKeys::levelKey(6, 1));
    EXPECT_EQ(SavedKeys::levelKey(2, 1), Restaurants::byNumber(7)->levelPrefix);
}

// The prefix is empty for such a number, so the level number alone is left.
TEST(SavedKeysTest, NumbersOutsideTheRestaurantsHaveNoPrefix) {
    for (int restaurant : {-1, 0, 12}) EXPECT_EQ(SavedKeys::levelKey(restaurant, 3), "3") << restaurant;
}

TEST(SavedKeysTest, TutorialKeysCountLevelsFromZero) {
    EXPECT_EQ(SavedKeys::tutorialKey(0), "Tutorial0");
    EXPECT_EQ(SavedKeys::tutorialModeKey(0), "TutorialMode0");
    EXPECT_EQ(SavedKeys::tutorialKey(3), "Tutorial3");
    EXPECT_EQ(SavedKeys::tutorialModeKey(3), "TutorialMode3");
}

}  // namespace
}  // namespace tapkitchen
