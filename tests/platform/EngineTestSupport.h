// The set-up shared by engine-layer tests: an engine over the small assets in
// tests/fixtures/engine, in-memory services, and clean clocks and input.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "doubles/FakeAnalytics.h"
#include "platform/Engine.h"
#include "platform/HeadlessDevice.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/LocalAdverts.h"
#include "platform/MemorySavedValues.h"
#include "platform/Time.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::reset();
        engine::Input::reset();
        engine::Journal::clear();
    }

    void load(std::string_view scene) { engine.loadSceneNow(*engine.scene(scene)); }
    void frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) engine.frame(dt);
    }

    engine::MemorySavedValues saved;
    engine::LocalAdverts adverts;
    engine::HeadlessDevice device;
    doubles::FakeAnalytics analytics;
    engine::Engine engine{TK_FIXTURES_DIR "/engine", {&saved, &adverts, &analytics, &device}};
};

}  // namespace enginetest
