// Two engines in one process are two runs of the game: what one plays (its
// clock, input, random numbers, journal, objects) is never seen by the other.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "doubles/FakeAnalytics.h"
#include "platform/Engine.h"
#include "platform/HeadlessDevice.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/LocalAdverts.h"
#include "platform/MemorySavedValues.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {

using engine::Engine;

struct Game {
    engine::MemorySavedValues saved;
    engine::LocalAdverts adverts;
    engine::HeadlessDevice device;
    doubles::FakeAnalytics analytics;
    Engine engine{TK_FIXTURES_DIR "/engine", {&saved, &adverts, &analytics, &device}};
};

// Runs f with e's run as the one the calls act on.
template <class F>
auto in(Engine& e, F f) {
    engine::World::Scope here(e.world());
    return f();
}

std::vector<int> draws() {
    std::vector<int> out;
    for (int i = 0; i < 5; ++i) out.push_back(engine::Random::range(0, 1000000));
    return out;
}

// Plays half a second of e with a press held down, draws numbers and notes
// something; returns the numbers drawn.
std::vector<int> play(Engine& e) {
    return in(e, [&] {
        e.frame(0.25f);
        engine::Input::feedPointerDown({40, 30});
        e.frame(0.25f);
        engine::Journal::note("test", {{"played", true}});
        e.createObject("Played");
        return draws();
    });
}

void expectUntouched(Engine& e, const std::vector<int>& freshDraws) {
    in(e, [&] {
        EXPECT_EQ(engine::Time::time(), 0);
        EXPECT_EQ(engine::Time::unscaledTime(), 0);
        EXPECT_EQ(engine::Time::frameCount(), 0);
        EXPECT_FALSE(engine::Input::pointerHeld());
        EXPECT_TRUE(engine::Journal::channel("test").empty());
        EXPECT_EQ(draws(), freshDraws) << "the random stream is not at its start";
    });
}

TEST(WorldTest, TwoEnginesInOneProcessDoNotSeeEachOthersRun) {
    auto first = std::make_unique<Game>();
    auto second = std::make_unique<Game>();
    const std::vector<int> firstDraws = play(first->engine);
    expectUntouched(second->engine, firstDraws);

    // And the other way: the second plays on, the first has kept its own run.
    play(second->engine);
    in(first->engine, [&] {
        EXPECT_DOUBLE_EQ(engine::Time::unscaledTime(), 0.5);
        EXPECT_EQ(engine::Time::frameCount(), 2);
        EXPECT_TRUE(engine::Input::pointerHeld());
        EXPECT_EQ(engine::Journal::channel("test").size(), 1u);
    });
}

TEST(WorldTest, AFrameOfOneEngineTakesNoInputFedToAnother) {
    Game first, second;
    in(first.engine, [&] { engine::Input::feedPointerDown({40, 30}); });
    in(second.engine, [&] {
        second.engine.frame(0.02f);
        EXPECT_FALSE(engine::Input::pointerPressed());
    });
    in(first.engine, [&] {
        first.engine.frame(0.02f);
        EXPECT_TRUE(engine::Input::pointerPressed());
    });
}

TEST(WorldTest, ANewEngineAfterAPlayedOneIsAFreshRun) {
    std::vector<int> freshDraws;
    uint64_t firstId = 0;
    {
        Game played;
        firstId = in(played.engine, [&] { return played.engine.createObject("First")->id(); });
        play(played.engine);
        in(played.engine, [&] { engine::Time::setTimeScale(0.5f); });
    }
    {
        Game fresh;
        freshDraws = in(fresh.engine, [] { return draws(); });
    }
    Game next;
    expectUntouched(next.engine, freshDraws);
    in(next.engine, [&] {
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(next.engine.createObject("First")->id(), firstId) << "object ids go on from the last run";
    });
}

// A run replaced by the next (a game restarted over the same saves) ends after
// the next has begun; whichever ends first, the other stays the current one.
TEST(WorldTest, WorldsMayEndInAnyOrder) {
    auto first = std::make_unique<engine::World>();
    auto second = std::make_unique<engine::World>();
    first.reset();
    ASSERT_TRUE(engine::World::any());
    EXPECT_EQ(&engine::World::current(), second.get());
    second.reset();
    EXPECT_FALSE(engine::World::any()) << "a world that has ended is still current";
}

}  // namespace
