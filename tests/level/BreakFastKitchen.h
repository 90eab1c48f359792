// Plays the BreakFast gameplay scene (3) on a real engine with the game's
// assets and test doubles for the services, at a fixed frame time of 0.02 s.
// The autoplayer taps the stations through the input path, as a child would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/Autoplayer.h"
#include "core/GameManager.h"
#include "core/SelectedRestaurant.h"
#include "doubles/FakeAdverts.h"
#include "doubles/FakeAnalytics.h"
#include "doubles/FakeDevice.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "level/SceneControllers.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/MemorySavedValues.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "support/FreshProcess.h"

namespace tapkitchen {

class BreakFastKitchen : public ::testing::Test {
protected:
    static constexpr int kBreakFast = 3;
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        freshProcess();
        SelectedRestaurant::selectedTable = 1;
        // Level 1 teaches the kitchen with the hand; these tests play it as a
        // normal level, as it is once the tutorial was done.
        saved_.write("Tutorial0", 1);
        engine_ = std::make_unique<engine::Engine>(TK_ASSETS_DIR,
                                                   engine::Services{&saved_, &adverts_, &analytics_, &device_});
    }

    // Loads the kitchen at a level index, as the level start button would;
    // `change` may rewrite the level's entry before the level starts.
    void start(int levelIndex, const std::function<void(Levels&)>& change = {}) {
        GameManager::Instance()->SelectedLevel = levelIndex;
        const engine::Engine::SceneEntry* scene = engine_->scene(kBreakFast);
        ASSERT_NE(scene, nullptr);
        engine_->loadSceneNow(*scene);
        ASSERT_NE(SceneControllers::levelHandling(), nullptr);
        if (change) change(level().ArrayOfAllLevels.at(static_cast<size_t>(levelIndex)));
        player_ = std::make_unique<Autoplayer>(*engine_, kDt);
    }

    LevelHandling& level() { return *SceneControllers::levelHandling(); }
    Autoplayer& player() { return *player_; }
    engine::Engine& world() { return *engine_; }

    // Plays on until `done` holds, at most `seconds` of game time; whether it held.
    bool playUntil(const std::function<bool()>& done, double seconds) {
        double until = engine::Time::unscaledTime() + seconds;
        while (!done()) {
            if (engine::Time::unscaledTime() >= until) return false;
            player_->step();
        }
        return true;
    }

    // The customers at the counter, in order of arrival.
    std::vector<Customer*> waiting() {
        std::vector<Customer*> out;
        for (const auto& c : level().customers)
            if (c && c->hasTime) out.push_back(c.get());
        return out;
    }

    static bool shown(const engine::ObjectRef& popup) { return popup && popup->activeInHierarchy(); }

    engine::MemorySavedValues saved_;
    doubles::FakeAdverts adverts_;
    doubles::FakeAnalytics analytics_;
    doubles::FakeDevice device_;

private:
    std::unique_ptr<engine::Engine> engine_;  // after the services it uses, so it goes first
    std::unique_ptr<Autoplayer> player_;
};

}  // namespace tapkitchen
