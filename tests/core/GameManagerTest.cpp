#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace tapkitchen {
namespace {

// The object lives for the whole process, so its first access is checked in a
// fresh one: the threadsafe death-test style re-runs this test alone in a new process.
TEST(GameManagerTest, FirstAccessHasEveryFlagClearAndLevelZeroAndLaterAccessesShareIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GameManager* gm = GameManager::Instance();
            bool fresh = !gm->ForUI && !gm->Timer && gm->SelectedLevel == 0 && !gm->Tutorial && !gm->NoBurn &&
                         !gm->QucikCooking && gm->SH.id() == 0;
            if (!fresh) std::fprintf(stderr, "a flag is set or SelectedLevel is not 0 on first access\n");
            gm->SelectedLevel = 4;
            bool same = GameManager::Instance() == gm && GameManager::Instance()->SelectedLevel == 4;
            if (!same) std::fprintf(stderr, "a second access gave another object\n");
            std::exit(fresh && same ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tapkitchen
