// The game's values that outlive a scene (the chosen restaurant and level, the
// advert pacing, the rate-us counter, the policy notice) belong to one run: a
// second engine in the same process starts with its own, at their start values.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameManager.h"
#include "core/SelectedRestaurant.h"
#include "doubles/FakeAdverts.h"
#include "doubles/FakeAnalytics.h"
#include "doubles/FakeDevice.h"
#include "platform/Engine.h"
#include "platform/MemorySavedValues.h"
#include "progression/RestaurantSelectionManager.h"
#include "shell/Loading.h"
#include "shell/RateUsScript.h"
#include "shell/_1MainMenu.h"

namespace tapkitchen {
namespace {

using engine::Engine;

// Builds whole engines in one process and checks that values reached through static calls follow
// the engine whose world is in scope. choose writes them and expectStartValues reads them, both by
// way of in. The services are declared before the engine because it is handed their addresses, and
// so it is also destroyed before them.
struct Game {
    engine::MemorySavedValues saved;
    doubles::FakeAdverts adverts;
    doubles::FakeDevice device;
    doubles::FakeAnalytics analytics;
    Engine engine{TK_ASSETS_DIR, {&saved, &adverts, &analytics, &device}};
};

// The scope lasts until f has returned, so static calls inside f reach e's world. The plain auto
// return type hands back a copy even if f returns a reference.
template <class F>
auto in(Engine& e, F f) {
    engine::World::Scope here(e.world());
    return f();
}

void choose(Engine& e, int restaurant, int level, int scene) {
    in(e, [&] {
        RestaurantSelectionManager::selectedTable() = restaurant;
        GameManager::Instance()->SelectedLevel = level;
        GameManager::Instance()->Timer = true;
        Loading::SceneToLoad() = scene;
        Loading::CounterforDisplayAds() = 1;
        Loading::LoadingAd() = true;
        // The start value is 2, so 0 is the changed value here.
        RateUsScript::iterationCounter() = 0;
        _1MainMenu::isPolicy() = true;
    });
}

void expectStartValues(Engine& e) {
    in(e, [&] {
        EXPECT_EQ(SelectedRestaurant::selectedTable(), 0);
        EXPECT_EQ(GameManager::Instance()->SelectedLevel, 0);
        EXPECT_FALSE(GameManager::Instance()->Timer);
        EXPECT_EQ(Loading::SceneToLoad(), 0);
        EXPECT_EQ(Loading::CounterforDisplayAds(), 0);
        EXPECT_FALSE(Loading::LoadingAd());
        EXPECT_EQ(RateUsScript::iterationCounter(), 2);
        EXPECT_FALSE(_1MainMenu::isPolicy());
    });
}

TEST(GameValuesTest, EachEngineInOneProcessHasItsOwn) {
    auto first = std::make_unique<Game>();
    auto second = std::make_unique<Game>();
    // Only the first engine is written before the second is checked; then the second gets
    // different numbers and the first is read again, so a leak either way shows.
    choose(first->engine, 3, 4, 7);
    expectStartValues(second->engine);

    choose(second->engine, 5, 1, 9);
    in(first->engine, [&] {
        EXPECT_EQ(RestaurantSelectionManager::selectedTable(), 3);
        EXPECT_EQ(GameManager::Instance()->SelectedLevel, 4);
        EXPECT_EQ(Loading::SceneToLoad(), 7);
    });
}

TEST(GameValuesTest, ANewEngineStartsThemAfresh) {
    {
        // Destroyed at the closing brace, before next is built, so a value kept by the process
        // would show up as 3, 4 or 7.
        Game played;
        choose(played.engine, 3, 4, 7);
    }
    Game next;
    expectStartValues(next.engine);
}

}  // namespace
}  // namespace tapkitchen
