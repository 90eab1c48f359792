// The drawn clips that answer a child: a walker's step, a counter's bounce and a
// popup's arrival each move within bounds and come to rest where the scene puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/Motion.h"

namespace engine::motion {
namespace {

struct ClipCase {
    const char* clip;
    float smallest, largest;  // the scale the clip passes through
    float highest;            // how far it lifts its object
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.clip; }

class Clips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clips, MovesWithinItsBoundsAndEndsAtRest) {
    const ClipCase& k = GetParam();
    const auto length = clipLength(k.clip);
    ASSERT_TRUE(length);
    float smallest = 10, largest = 0, highest = 0;
    for (float t = 0; t < *length; t += 0.01f) {
        const Pose p = *clipPose(k.clip, t, false);
        smallest = std::min(smallest, p.scale);
        largest = std::max(largest, p.scale);
        highest = std::max(highest, p.offset.y);
        EXPECT_GE(p.offset.y, 0) << "at " << t;
    }
    EXPECT_NEAR(smallest, k.smallest, 0.02);
    EXPECT_NEAR(largest, k.largest, 0.02);
    EXPECT_NEAR(highest, k.highest, 0.02);
    const Pose rest = *clipPose(k.clip, *length + 0.01f, false);
    EXPECT_EQ(rest.scale, 1);
    EXPECT_EQ(rest.offset.y, 0);
    EXPECT_EQ(rest.rotation, 0);
}

INSTANTIATE_TEST_SUITE_P(Motion, Clips,
                         ::testing::Values(ClipCase{"bob", 1, 1, 0.14f}, ClipCase{"bounce", 1, 1.23f, 0},
                                           ClipCase{"pop", 0.4f, 1.06f, 0}),
                         [](const auto& info) { return std::string(info.param.clip); });

TEST(Motion, AWalkerStepsOnWithoutEndWhileItLoops) {
    const float stride = *clipLength("bob") / 2;
    EXPECT_NEAR(clipPose("bob", stride / 2, true)->offset.y, 0.14f, 1e-3);
    EXPECT_NEAR(clipPose("bob", 10 * *clipLength("bob") + stride / 2, true)->offset.y, 0.14f, 1e-3);
}

}  // namespace
}  // namespace engine::motion
