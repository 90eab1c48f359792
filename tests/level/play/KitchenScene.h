// Plays the station-less kitchen of tests/fixtures/kitchen on a fresh run of the
// game, with a scene route that notes the scenes asked for instead of leaving the
// kitchen.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SceneRoute.h"
#include "core/SelectedRestaurant.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/Label.h"
#include "platform/Time.h"
#include "support/GameFixture.h"

namespace doubles {
inline void PrintTo(const FakeAnalytics::Event& e, std::ostream* os) {
    *os << "{" << e.event << ", " << e.key << ", \"" << e.value << "\"}";
}
}  // namespace doubles

namespace tapkitchen {

// A level as a designer would write it; its target goes where its type reads it.
inline Levels levelOf(LevelType type, std::vector<CustomerInLevel> customers, int target = 0, float time = 90) {
    Levels l;
    l.LevelName = "T";
    l.myType = type;
    l.timeOfLevel = time;
    if (type == LevelType::OrderBased) l.orderInLevel = target;
    if (type == LevelType::TimeBased) l.coinsInLevel = target;
    l.myCustomers = std::move(customers);
    return l;
}

class KitchenScene : public GameFixture<> {
protected:
    static constexpr int kKitchen = 3;

    KitchenScene() : GameFixture(TK_FIXTURES_DIR "/kitchen") {
        SelectedRestaurant::selectedTable() = 1;
        SceneRoute::setLoader([this](int scene, bool) { scenesAsked.push_back(scene); });
        load(kKitchen);
    }

    LevelHandling& lh() { return *world().find("Main Camera")->getComponent<LevelHandling>(); }
    GameManager& gm() { return *GameManager::Instance(); }

    // Puts the level at `index` of the scene's table and selects it, as the level
    // selection does; it starts with the next frame.
    void select(int index, const Levels& l) {
        lh().ArrayOfAllLevels.assign(static_cast<size_t>(index) + 1, l);
        gm().SelectedLevel = index;
    }

    // Plays frames until `done` holds; false when it did not within the limit.
    bool runUntil(const std::function<bool()>& done, double limitSeconds) {
        for (double t = 0; t < limitSeconds; t += kDt) {
            if (done()) return true;
            world().frame(kDt);
        }
        return done();
    }
    double now() const { return engine::Time::time(); }

    // The customer standing at (or walking to) a counter place, if any.
    Customer* at(int point) {
        for (auto& c : lh().customers)
            if (c && c->standingIndex == point) return c.get();
        return nullptr;
    }
    // Plays until a customer waits at the place; fails the test if none comes.
    Customer* waitingAt(int point, double limitSeconds = 30) {
        bool ok = runUntil([&] { return at(point) && at(point)->hasTime; }, limitSeconds);
        EXPECT_TRUE(ok) << "nobody waits at point " << point;
        return ok ? at(point) : nullptr;
    }
    // Every waiting customer gets all it still asks for, as the stations would bring it.
    void serveWhoWaits() {
        std::vector<Customer*> waiting;
        for (auto& c : lh().customers)
            if (c && c->hasTime) waiting.push_back(c.get());
        for (Customer* c : waiting) {
            if (!c->FirstOrderDelivered) c->completeMyOrder(c->FirstOrder);
            if (c->hasTime && !c->SecondOrderDelivered) c->completeMyOrder(c->SecondOrder);
        }
    }
    // Plays on, serving whoever waits, until the level has ended.
    bool serveUntilTheEnd(double limitSeconds = 60) {
        return runUntil(
            [&] {
                if (gm().Timer) serveWhoWaits();
                return !gm().Timer;
            },
            limitSeconds);
    }
    // Every customer object in the scene, in the list or not.
    std::vector<Customer*> customerObjects() { return world().findComponents<Customer>(true); }

    std::string text(const std::string& path) { return world().find(path)->getComponent<engine::Label>()->text; }
    bool active(const std::string& path) { return world().find(path)->activeSelf(); }

    // Clip names heard on a source, in order.
    static std::vector<std::string> clipsOn(const std::string& source) {
        std::vector<std::string> out;
        for (const auto& r : engine::Journal::channel("sounds"))
            if (r["source"] == source) out.push_back(r["clip"]);
        return out;
    }
    static std::vector<std::string> effects() { return clipsOn("effectSource"); }

    std::vector<int> scenesAsked;
};

}  // namespace tapkitchen
