// A fixture that plays the small progression scenes on a fresh run, presses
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
#include "platform/Camera.h"
#include "platform/HeadlessDevice.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/LocalAdverts.h"
#include "platform/Time.h"
#include "support/GameFixture.h"

namespace tapkitchen {

class ProgressionScene : public GameFixture<engine::LocalAdverts, engine::HeadlessDevice> {
protected:
    static constexpr int kRestaurants = 1;
    static constexpr int kDinnerLevels = 4;

    explicit ProgressionScene(std::string assets = TK_FIXTURES_DIR "/progression", int restaurant = 1)
        : GameFixture(std::move(assets)) {
        SelectedRestaurant::selectedTable() = restaurant;
        SceneRoute::setLoader([this](int scene, bool) { scenesAsked.push_back(scene); });
    }

    // The scene, and its first frame.
    void load(int scene) {
        GameFixture::load(scene);
        frames(1);
    }
    static std::vector<std::string> clipsHeard() {
        std::vector<std::string> clips;
        for (auto& r : engine::Journal::channel("sounds")) clips.push_back(r["clip"]);
        return clips;
    }

    std::vector<int> scenesAsked;
};

}  // namespace tapkitchen
