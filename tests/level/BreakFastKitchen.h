// Plays the BreakFast gameplay scene (3) on a fresh run of the game with its own
// assets, at a fixed frame time of 0.02 s.
// The autoplayer taps the stations through the input path, as a child would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/Autoplayer.h"
#include "core/GameManager.h"
#include "core/SelectedRestaurant.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "level/SceneControllers.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/Time.h"
#include "support/GameFixture.h"

namespace tapkitchen {

class BreakFastKitchen : public GameFixture<> {
protected:
    static constexpr int kBreakFast = 3;

    BreakFastKitchen() {
        SelectedRestaurant::selectedTable() = 1;
        // Level 1 teaches the kitchen with the hand; these tests play it as a
        // normal level, as it is once the tutorial was done.
        saved.write("Tutorial0", 1);
    }

    // Loads the kitchen at a level index, as the level start button would;
    // `change` may rewrite the level's entry before the level starts.
    void start(int levelIndex, const std::function<void(Levels&)>& change = {}) {
        GameManager::Instance()->SelectedLevel = levelIndex;
        reachLevels(1, levelIndex + 1);
        load(kBreakFast);
        ASSERT_NE(SceneControllers::levelHandling(), nullptr);
        if (change) change(level().ArrayOfAllLevels.at(static_cast<size_t>(levelIndex)));
        player_ = std::make_unique<Autoplayer>(world(), kDt);
    }

    LevelHandling& level() { return *SceneControllers::levelHandling(); }
    Autoplayer& player() { return *player_; }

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

private:
    std::unique_ptr<Autoplayer> player_;
};

}  // namespace tapkitchen
