// Timed sequences: waits in scaled game time, starting, interleaving, stopping,
// and delayed calls by operation name.
#include <functional>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Task.h"
#include "tests/platform/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::Task;
using engine::Time;

// A component whose log the sequences and Ring write to, so the order of entries shows the order
// in which things ran. Ring adds the frame number, which pins a delayed call to one frame.
class Sequencer : public engine::Component {
    TK_COMPONENT(Sequencer)
public:
    std::vector<std::string> log;
    void Ring() { log.push_back("ring@" + std::to_string(Time::frameCount())); }
};

// Writes the frame only after the wait has ended, so a value the caller set beforehand, such as
// -1, means the sequence has not resumed yet.
Task noteAfter(double seconds, long* resumedFrame) {
    co_await engine::wait(seconds);
    *resumedFrame = Time::frameCount();
}

// Has no end of its own: it runs until its owner's sequences are stopped, and ticks must outlive
// it. At 0.02 s a frame the count goes up every fifth frame.
Task tickForever(int* ticks) {
    for (;;) {
        co_await engine::wait(0.1);
        ++*ticks;
    }
}

// Notes each step; a step of "|" is a wait for the next frame.
Task steps(Sequencer& s, std::vector<std::string> script) {
    // The script is taken by value because a coroutine keeps its parameters across waits. A
    // reference to the caller's braced list would dangle after the first wait, when startSequence
    // has returned.
    for (const auto& step : script) {
        if (step == "|") co_await engine::nextFrame();
        else s.log.push_back(step);
    }
}

Task stopsItself(Sequencer& s) {
    s.log.push_back("a");
    co_await engine::nextFrame();
    // Stopping does not unwind the running body. It carries on to its next wait, so "b" is still
    // logged and "c" is not.
    s.stopAllSequences();
    s.log.push_back("b");
    co_await engine::nextFrame();
    s.log.push_back("c");
}

Task startsAnother(Sequencer& s) {
    s.log.push_back("outer 1");
    // The inner sequence runs to its first wait inside this call, which puts "inner 1" between
    // "outer 1" and "outer 2".
    s.startSequence(steps(s, {"inner 1", "|", "inner 2"}));
    s.log.push_back("outer 2");
    co_await engine::nextFrame();
    s.log.push_back("outer 3");
}

class SchedulerTest : public EngineTest {
protected:
    // GoogleTest calls this for every suite built on the fixture, WaitTest and StopTest included,
    // so in a full run the same registration is repeated. The name "Ring" given here is what
    // invoke looks up.
    static void SetUpTestSuite() { engine::ComponentRegistry::add<Sequencer>().op("Ring", &Sequencer::Ring); }
    // Members are set up in the order they are declared, and each of these three needs the one
    // before it. They are plain pointers that own nothing, so do not use them once a test has
    // destroyed the object or its parent.
    engine::GameObject* parent = world().createObject("Parent");
    engine::GameObject* object = parent->addChild(std::make_unique<engine::GameObject>("Cook"));
    Sequencer* seq = object->addComponent<Sequencer>();
};

// framesBefore is how many frames pass before the wait starts, and expectedFrames is counted from
// that start, not from the beginning of the run.
struct WaitCase {
    double seconds;
    float dt;
    float timeScale;
    int framesBefore;
    long expectedFrames;
};
// GoogleTest finds this by argument lookup and prints the case in words when a test fails, instead
// of as raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.seconds << " s at dt " << c.dt << " x" << c.timeScale; }

class WaitTest : public SchedulerTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, ResumesOnTheFrameWhoseGameTimeReachesTheEnd) {
    const WaitCase& c = GetParam();
    Time::setTimeScale(c.timeScale);
    frames(c.framesBefore, c.dt);
    const long startFrame = Time::frameCount();
    long resumed = -1;
    seq->startSequence(noteAfter(c.seconds, &resumed));
    // The five spare frames let a late resume show up as a wrong count, while the bound keeps a
    // wait that never ends from hanging the test.
    for (long i = 0; i < c.expectedFrames + 5 && resumed < 0; ++i) world().frame(c.dt);
    EXPECT_EQ(resumed - startFrame, c.expectedFrames);
}

// The expected count is seconds / (dt x timeScale): 0.5 / (0.02 x 0.5) = 50 for the scaled case.
// The second case starts at frame 1000 and must resume at 1025.
INSTANTIATE_TEST_SUITE_P(Waits, WaitTest,
                         ::testing::Values(WaitCase{0.5, 0.02f, 1, 0, 25},     // 25 x 0.02f falls just short of 0.5
                                           WaitCase{0.5, 0.02f, 1, 1000, 25},  // later in the run
                                           WaitCase{10, 0.02f, 1, 0, 500},     // long waits gather more rounding
                                           WaitCase{1, 1.0f / 60, 1, 7, 60},
                                           WaitCase{0.5, 0.02f, 0.5f, 0, 50},  // scaled game time
                                           WaitCase{0, 0.02f, 1, 3, 1}));      // wait(0) ends next frame

TEST_F(SchedulerTest, TimeScaleZeroFreezesWaits) {
    long resumed = -1;
    seq->startSequence(noteAfter(0.5, &resumed));
    Time::setTimeScale(0);
    frames(100);
    EXPECT_EQ(resumed, -1);
    Time::setTimeScale(1);
    frames(25);
    // The 100 frozen frames add to the frame count but not to game time, so the 0.5 s wait needs
    // 25 more frames: 100 + 25 = 125.
    EXPECT_EQ(resumed, 125);
}

TEST_F(SchedulerTest, StartRunsAtOnceUpToTheFirstWait) {
    seq->startSequence(steps(*seq, {"first", "|", "second"}));
    EXPECT_EQ(seq->log, (std::vector<std::string>{"first"}));
    frames(1);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SchedulerTest, SequencesInterleaveOnlyAtWaits) {
    seq->startSequence(steps(*seq, {"a1", "|", "a2", "a3", "|", "a4"}));
    seq->startSequence(steps(*seq, {"b1", "|", "b2", "|", "b3"}));
    frames(3);
    // Starting logs a1 and b1. Frame 1 runs the first sequence through a2 and a3 before the second
    // gets b2; frame 2 gives a4 and b3, and frame 3 finds nothing left to do.
    EXPECT_EQ(seq->log, (std::vector<std::string>{"a1", "b1", "a2", "a3", "b2", "a4", "b3"}));
}

TEST_F(SchedulerTest, ASequenceStartedFromASequenceRunsAtOnceAndBothGoOn) {
    seq->startSequence(startsAnother(*seq));
    frames(2);
    // The inner sequence reaches its wait before the outer one does, yet "outer 3" has to come
    // before "inner 2".
    EXPECT_EQ(seq->log, (std::vector<std::string>{"outer 1", "inner 1", "outer 2", "outer 3", "inner 2"}));
}

TEST_F(SchedulerTest, StopAllFromInsideASequenceEndsItAtItsNextWait) {
    int ticks = 0;
    seq->startSequence(stopsItself(*seq));
    seq->startSequence(tickForever(&ticks));
    frames(20);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"a", "b"}));
    // The stop comes in the first frame, before 0.1 s has passed, so the other sequence never
    // ticks. Left alone it would reach 4 in 20 frames.
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(seq->scheduler().size(), 0u);
    EXPECT_TRUE(world().errors().empty());
}

struct StopCase {
    const char* name;
    std::function<void(engine::Engine&, engine::GameObject& parent, engine::GameObject& object, Sequencer&)> stop;
    // Empty where there is nothing to bring back; the test checks for that before calling it.
    std::function<void(engine::GameObject& parent, engine::GameObject& object)> revive;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopTest : public SchedulerTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, EndsTheSequencesForGood) {
    int ticks = 0;
    seq->startSequence(tickForever(&ticks));
    frames(10);
    // Ten frames are 0.2 s, so two ticks show that the sequence was really running before it is
    // stopped.
    ASSERT_EQ(ticks, 2);
    GetParam().stop(world(), *parent, *object, *seq);
    frames(10);
    // Switching the object or its parent back on must not wake the old sequence. Still alive, it
    // would have gone past 2 during the 20 frames after the stop.
    if (GetParam().revive) GetParam().revive(*parent, *object);
    frames(10);
    EXPECT_EQ(ticks, 2);
}

// The last argument turns each case's name into the end of the test name, so names here must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ways, StopTest,
    ::testing::Values(
        StopCase{"DeactivateObject", [](auto&, auto&, auto& o, auto&) { o.setActive(false); },
                 [](auto&, auto& o) { o.setActive(true); }},
        StopCase{"DeactivateParent", [](auto&, auto& p, auto&, auto&) { p.setActive(false); },
                 [](auto& p, auto&) { p.setActive(true); }},
        StopCase{"StopAllSequences", [](auto&, auto&, auto&, auto& s) { s.stopAllSequences(); }, nullptr},
        StopCase{"DestroyOwner", [](auto& e, auto&, auto& o, auto&) { e.destroy(&o); }, nullptr},
        StopCase{"DestroyParent", [](auto& e, auto& p, auto&, auto&) { e.destroy(&p); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, InvokeCallsARegisteredOperationAfterTheDelay) {
    seq->invoke("Ring", 1.0);
    // 49 frames of 0.02 s make 0.98 s, just short of the delay; the 50th reaches it, hence
    // ring@50.
    frames(49);
    EXPECT_TRUE(seq->log.empty());
    frames(1);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"ring@50"}));
}

TEST_F(SchedulerTest, InvokeOfAnUnknownOperationIsReportedAndPlayGoesOn) {
    errorsExpected = true;
    seq->invoke("Rnig", 0.1);
    // Ten frames outlast the 0.1 s delay, so the check holds whether the unknown name is noticed
    // at the call or when it falls due. One error means it is reported once.
    frames(10);
    ASSERT_EQ(world().errors().size(), 1u);
    EXPECT_NE(world().errors()[0].find("Sequencer has no operation Rnig"), std::string::npos) << world().errors()[0];
}

}  // namespace
}  // namespace enginetest
