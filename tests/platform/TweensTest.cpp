// Tweens: curves, duration or speed, delay, callbacks, stopping, and their bond
// with their object and with game time.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Tweens.h"
#include "tests/platform/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

// Drives tweens on one object by running whole frames, then checks where the object stands, which
// callbacks ran and how many tweens are left. MoveTest puts a table of moves through one body, and
// the tests after it each take up a single rule. Since tenths counts frames of 0.1 s, the expected
// values can be worked out by hand.
class TweensTest : public EngineTest {
protected:
    engine::GameObject* pan = world().createObject("Pan");
    // Frames of a tenth of a second.
    void tenths(int count) { frames(count, 0.1f); }
};

void expectAt(const engine::GameObject& o, float x, float y) {
    EXPECT_NEAR(o.position().x, x, 1e-4);
    EXPECT_NEAR(o.position().y, y, 1e-4);
}

struct MoveCase {
    const char* name;
    Vec3 from;
    std::function<void(engine::GameObject&)> start;
    int tenths;
    float x, y;
};
// GoogleTest finds this by argument type, so it must stay in MoveCase's namespace; without it a
// failure would print the struct as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveTest : public TweensTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, ReachesItsPoint) {
    pan->setPosition(GetParam().from);
    GetParam().start(*pan);
    tenths(GetParam().tenths);
    expectAt(*pan, GetParam().x, GetParam().y);
}

// The default curve is at 1 - 0.5 * 0.5 = 0.75 of the way at half time, so 7.5 and 3. With a
// speed, the time is distance over speed: from x 2 to 10 at speed 4 takes 2 s, so after 1 s x is
// 6. A delay comes before the duration: after 1 s with a delay of 0.5 s, half the way is done.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveTest,
    ::testing::Values(
        MoveCase{"LinearMidway", {}, [](auto& o) { Tweens::move(o, {10, 4, 0}, 1).setEase(Ease::Linear); }, 5, 5, 2},
        MoveCase{"QuadOutIsTheDefault", {}, [](auto& o) { Tweens::move(o, {10, 4, 0}, 1); }, 5, 7.5f, 3},
        MoveCase{"EndsExactlyOnTarget", {}, [](auto& o) { Tweens::move(o, {10, 4, 0}, 1); }, 12, 10, 4},
        MoveCase{"BySpeed", {}, [](auto& o) { Tweens::move(o, {10, 0, 0}, 0).setSpeed(5).setEase(Ease::Linear); }, 10, 5, 0},
        MoveCase{"BySpeedTakesDistanceOverSpeed", {}, [](auto& o) { Tweens::move(o, {10, 0, 0}, 0).setSpeed(5); }, 20, 10, 0},
        MoveCase{"MoveXKeepsY", {0, 3, 0}, [](auto& o) { Tweens::moveX(o, 10, 1).setEase(Ease::Linear); }, 5, 5, 3},
        MoveCase{"MoveXBySpeed", {2, 3, 0}, [](auto& o) { Tweens::moveX(o, 10, 0).setSpeed(4).setEase(Ease::Linear); }, 10, 6, 3},
        MoveCase{"DelayHoldsItStill", {}, [](auto& o) { Tweens::move(o, {10, 0, 0}, 1).setDelay(0.5f).setEase(Ease::Linear); }, 4, 0, 0},
        MoveCase{"DelayThenMoves", {}, [](auto& o) { Tweens::move(o, {10, 0, 0}, 1).setDelay(0.5f).setEase(Ease::Linear); }, 10, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweensTest, StartsAfterItsDelayAndCompletesAfterItsDuration) {
    std::vector<std::string> log;
    Tweens::move(*pan, {1, 0, 0}, 0.3f)
        .setDelay(0.25f)
        .setOnStart([&] { log.push_back("start@" + std::to_string(engine::Time::frameCount())); })
        .setOnComplete([&] { log.push_back("complete@" + std::to_string(engine::Time::frameCount())); });
    tenths(10);
    // Frame 3 ends at 0.3 s, the first past the 0.25 s delay; delay and duration sum to 0.55 s,
    // first passed by frame 6.
    EXPECT_EQ(log, (std::vector<std::string>{"start@3", "complete@6"}));
    EXPECT_EQ(Tweens::running(), 0u);
}

TEST_F(TweensTest, StopAllStopsWithoutCallbacks) {
    bool completed = false;
    Tweens::move(*pan, {10, 0, 0}, 1).setOnComplete([&] { completed = true; });
    tenths(5);
    const Vec3 reached = pan->position();
    Tweens::stopAll();
    tenths(10);
    EXPECT_EQ(pan->position(), reached);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::running(), 0u);
}

TEST_F(TweensTest, ATweenWhoseObjectIsDestroyedEndsQuietly) {
    bool called = false;
    Tweens::move(*pan, {10, 0, 0}, 1).setOnComplete([&] { called = true; });
    Tweens::moveX(*pan, 5, 1).setDelay(0.5f).setOnStart([&] { called = true; });
    // At 0.2 s the first move is under way and the second still waits out its delay, so both
    // states meet the destroyed object. The 20 frames afterwards run past both ends, 1 s and 1.5
    // s.
    tenths(2);
    world().destroy(pan);
    tenths(20);
    EXPECT_FALSE(called);
    EXPECT_EQ(Tweens::running(), 0u);
}

TEST_F(TweensTest, ACallbackThatThrowsIsReportedAndTheOtherTweensGoOn) {
    errorsExpected = true;
    // Completes on the first frame, so the scaling still has 0.2 s to run when the exception
    // leaves the callback.
    Tweens::move(*pan, {1, 0, 0}, 0.1f).setOnComplete([] { throw std::runtime_error("the customer is gone"); });
    Tweens::scale(*pan, {2, 2, 2}, 0.3f).setEase(Ease::Linear);
    tenths(5);
    EXPECT_EQ(pan->localScale, (Vec3{2, 2, 2}));
    ASSERT_EQ(world().errors().size(), 1u);
    EXPECT_EQ(world().errors()[0], "tween callback: the customer is gone");
}

TEST_F(TweensTest, ColourOfAnImage) {
    auto* image = pan->addComponent<engine::Image>();
    image->color = {1, 1, 1, 1};
    Tweens::color(*image, {1, 0, 0, 0}, 1).setEase(Ease::Linear);
    tenths(5);
    EXPECT_NEAR(image->color.r, 1, 1e-4);
    EXPECT_NEAR(image->color.g, 0.5, 1e-4);
    EXPECT_NEAR(image->color.a, 0.5, 1e-4);
    // Six more frames reach 1.1 s, past the end, where the colour must equal the target exactly.
    tenths(6);
    EXPECT_EQ(image->color, (engine::Color{1, 0, 0, 0}));
}

TEST_F(TweensTest, TweensFreezeAtTimeScaleZero) {
    Tweens::move(*pan, {10, 0, 0}, 1).setEase(Ease::Linear);
    tenths(2);
    engine::Time::setTimeScale(0);
    tenths(20);
    // Two seconds of frames passed at scale zero, yet x is still the 2 reached in 0.2 s; three
    // more live frames make 0.5 s and x 5.
    expectAt(*pan, 2, 0);
    engine::Time::setTimeScale(1);
    tenths(3);
    expectAt(*pan, 5, 0);
}

}  // namespace
}  // namespace enginetest
