/*
 * Checks the scene numbers of the eleven restaurants, and that a number outside 1 to 11 gives -1.
 */
#include "core/Scenes.h"

#include <gtest/gtest.h>

namespace tapkitchen {
namespace {

TEST(ScenesTest, EachRestaurantHasALevelSelectionSceneFollowedByItsGameplayScene) {
    // The steps are not even: restaurant 2 has scenes 4 and 5, but restaurant 3 has 7 and 8, so
    // the numbers are listed, not computed.
    const int selection[] = {2, 4, 7, 9, 11, 13, 15, 17, 19, 21, 23};
    for (int restaurant = 1; restaurant <= 11; ++restaurant) {
        SCOPED_TRACE(restaurant);
        EXPECT_EQ(Scenes::levelSelection(restaurant), selection[restaurant - 1]);
        EXPECT_EQ(Scenes::gameplay(restaurant), selection[restaurant - 1] + 1);
    }
}

TEST(ScenesTest, NumbersOutsideTheRestaurantsHaveNoScene) {
    for (int restaurant : {-1, 0, 12}) {
        EXPECT_EQ(Scenes::levelSelection(restaurant), -1) << restaurant;
        EXPECT_EQ(Scenes::gameplay(restaurant), -1) << restaurant;
    }
}

}  // namespace
}  // namespace tapkitchen
