// The grown-up check answered through the input path: rightly, as a grown-up who
// reads the question, or wrongly, as a child tapping numbers.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/GrownUpCheck.h"
#include "platform/Engine.h"
#include "support/Press.h"

namespace tapkitchen {

inline GrownUpCheck* grownUpCheck(engine::Engine& world) { return world.findComponent<GrownUpCheck>(); }

inline void answerGrownUpCheck(engine::Engine& world, float dt, bool right = true) {
    world.frame(dt);  // a check asked for in the last frame starts in this one
    GrownUpCheck* check = grownUpCheck(world);
    ASSERT_NE(check, nullptr) << "no grown-up check is showing";
    std::string digits = check->asked;
    if (!right)
        for (char& d : digits) d = d == '9' ? '1' : static_cast<char>(d + 1);
    for (char d : digits) pressObject(world, std::string("GrownUpCheck/Panel/Digits/") + d, dt);
}

}  // namespace tapkitchen
