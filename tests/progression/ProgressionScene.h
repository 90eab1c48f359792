// A fixture that plays the small progression scenes on a real engine, presses
// their buttons through the input path and records the scenes asked of the
// loading route.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/SceneRoute.h"
#include "core/SelectedRestaurant.h"
#include "doubles/FakeAnalytics.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/HeadlessDevice.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/LocalAdverts.h"
#include "platform/MemorySavedValues.h"
#include "platform/Time.h"
#include "support/FreshProcess.h"
#include "support/Press.h"

namespace tapkitchen {

class ProgressionScene {
protected:
    static constexpr float kDt = 0.02f;
    static constexpr int kRestaurants = 1;
    static constexpr int kDinnerLevels = 4;

    void setUpScene(const std::string& assets = TK_FIXTURES_DIR "/progression", int restaurant = 1) {
        freshProcess();
        SelectedRestaurant::selectedTable = restaurant;
        realRoute_ = SceneRoute::setLoader([this](int scene, bool) { scenesAsked.push_back(scene); });
        engine_ = std::make_unique<engine::Engine>(assets, engine::Services{&saved_, &adverts_, &analytics_, &device_});
    }
    void tearDownScene() { SceneRoute::setLoader(std::move(realRoute_)); }

    void load(int scene) {
        engine_->loadSceneNow(*engine_->scene(scene));
        engine_->frame(kDt);
    }
    engine::Engine& world() { return *engine_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(kDt);
    }
    // Press and release over the object, one frame each.
    void press(const std::string& path) { pressObject(*engine_, path, kDt); }
    static std::vector<std::string> clipsHeard() {
        std::vector<std::string> clips;
        for (auto& r : engine::Journal::channel("sounds")) clips.push_back(r["clip"]);
        return clips;
    }

    std::vector<int> scenesAsked;
    SceneRoute::Loader realRoute_;  // the loading screen's route, put back after the test
    engine::MemorySavedValues saved_;
    engine::LocalAdverts adverts_;
    doubles::FakeAnalytics analytics_;
    engine::HeadlessDevice device_;

private:
    std::unique_ptr<engine::Engine> engine_;  // last, so it goes before the services it uses
};

}  // namespace tapkitchen
