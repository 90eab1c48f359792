// The test program: the game's classes registered as in the game, then every suite.
#include <gtest/gtest.h>

#include "shell/ShellComponents.h"

int main(int argc, char** argv) {
    tapkitchen::registerGame();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
