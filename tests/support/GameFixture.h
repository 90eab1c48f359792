// A fresh run of the game for each test: a real engine over a folder of scenes
// (the game's own unless another is named), test doubles for every service, and
// frames at a fixed frame time. The doubles either record the calls (the default)
// or are the headless services that note them in the journal, as scripted runs
// see them. Errors the engine reports fail the test, unless the test expects
// them and reads world().errors() itself.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/SavedKeys.h"
#include "doubles/FakeAdverts.h"
#include "doubles/FakeAnalytics.h"
#include "doubles/FakeDevice.h"
#include "platform/Engine.h"
#include "platform/MemorySavedValues.h"
#include "support/Press.h"
#include "tutorial/IntroductionCard.h"

namespace tapkitchen {

template <class Adverts = doubles::FakeAdverts, class Device = doubles::FakeDevice>
class GameFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    explicit GameFixture(std::string assets = TK_ASSETS_DIR) : assets_(std::move(assets)) { launch(); }
    void TearDown() override {
        if (!errorsExpected)
            for (const std::string& e : world().errors()) ADD_FAILURE() << "the engine reported: " << e;
    }

    // A new run of the game over the same services: what was saved stays, as on a phone.
    void launch() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(assets_, engine::Services{&saved, &adverts, &analytics, &device});
    }
    engine::Engine& world() const { return *engine_; }

    // Replaces the scene now, as at start-up.
    template <class NumberOrName>
    void load(const NumberOrName& scene) {
        const engine::Engine::SceneEntry* entry = world().scene(scene);
        if (!entry) throw std::runtime_error("the build list has no such scene");
        world().loadSceneNow(*entry);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world().frame(kDt);
    }
    void runFor(double seconds) { frames(static_cast<int>(std::lround(seconds / kDt))); }
    // A press and release over an interface object, through the input path.
    void press(const std::string& path) { pressObject(world(), path, kDt); }
    // What reaching level `upTo` of a restaurant leaves in the store: every level up
    // to it playable, so the stations those levels brought are in the kitchen.
    void reachLevels(int restaurant, int upTo) {
        for (int n = 1; n <= upTo; ++n) saved.write(SavedKeys::levelKey(restaurant, n), 1);
    }
    // A level that brings something new opens with its card on its first frame; this
    // closes it as soon as a child's tap could, so the clock runs.
    void closeIntroductionCard() {
        frames(1);
        auto* card = world().template findComponent<IntroductionCard>(true);
        for (int i = 0; card && card->showing && i < 500; ++i) {
            card->Close();
            if (card->showing) frames(1);
        }
    }

    engine::MemorySavedValues saved;
    Adverts adverts;
    doubles::FakeAnalytics analytics;
    Device device;
    bool errorsExpected = false;

private:
    std::string assets_;
    std::unique_ptr<engine::Engine> engine_;  // last, so it goes before the services it uses
};

}  // namespace tapkitchen
