// A fixture that plays the sandbox scene (scene 99) on a real engine with the
// game's assets and test doubles for every service, and reads what it heard.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "doubles/FakeAdverts.h"
#include "doubles/FakeAnalytics.h"
#include "doubles/FakeDevice.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/MemorySavedValues.h"
#include "platform/Time.h"

namespace tapkitchen {

class SandboxScene : public ::testing::Test {
protected:
    static constexpr int kSandbox = 99;
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        engine::Time::reset();
        engine::Input::reset();
        engine::Journal::clear();
        engine_ = std::make_unique<engine::Engine>(TK_ASSETS_DIR,
                                                   engine::Services{&saved_, &adverts_, &analytics_, &device_});
        const engine::Engine::SceneEntry* sandbox = engine_->scene(kSandbox);
        ASSERT_NE(sandbox, nullptr) << "build.json lists no scene " << kSandbox;
        engine_->loadSceneNow(*sandbox);
    }

    engine::Engine& world() { return *engine_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(kDt);
    }
    // The "sounds" journal without time stamps: {source, clip, volume} in order.
    static std::vector<nlohmann::json> sounds() {
        auto records = engine::Journal::channel("sounds");
        for (auto& r : records) r.erase("t");
        return records;
    }
    static nlohmann::json sound(const std::string& source, const std::string& clip, double volume = 1) {
        return {{"clip", clip}, {"source", source}, {"volume", volume}};
    }

    engine::MemorySavedValues saved_;
    doubles::FakeAdverts adverts_;
    doubles::FakeAnalytics analytics_;
    doubles::FakeDevice device_;

private:
    std::unique_ptr<engine::Engine> engine_;  // last, so it goes before the services it uses
};

}  // namespace tapkitchen
