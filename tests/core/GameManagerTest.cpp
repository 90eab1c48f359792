#include "core/GameManager.h"

#include <gtest/gtest.h>

#include "platform/World.h"

namespace tapkitchen {
namespace {

// The object lives for the whole run: the first access of a new run finds it
// fresh, and later accesses share it.
TEST(GameManagerTest, FirstAccessHasEveryFlagClearAndLevelZeroAndLaterAccessesShareIt) {
    engine::World run;
    GameManager* gm = GameManager::Instance();
    EXPECT_FALSE(gm->ForUI);
    EXPECT_FALSE(gm->Timer);
    EXPECT_EQ(gm->SelectedLevel, 0);
    EXPECT_FALSE(gm->Tutorial);
    EXPECT_FALSE(gm->NoBurn);
    EXPECT_FALSE(gm->QucikCooking);
    EXPECT_EQ(gm->SH.id(), 0u);
    gm->SelectedLevel = 4;
    EXPECT_EQ(GameManager::Instance(), gm) << "a second access gave another object";
    EXPECT_EQ(GameManager::Instance()->SelectedLevel, 4);
}

}  // namespace
}  // namespace tapkitchen
