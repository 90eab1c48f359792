// The set-up shared by engine-layer tests: a fresh run over the small assets in
// tests/fixtures/engine, with the headless services.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/HeadlessDevice.h"
#include "platform/LocalAdverts.h"
#include "support/GameFixture.h"

namespace enginetest {

class EngineTest : public tapkitchen::GameFixture<engine::LocalAdverts, engine::HeadlessDevice> {
protected:
    EngineTest() : GameFixture(TK_FIXTURES_DIR "/engine") {}

    void frames(int count, float dt = kDt) {
        for (int i = 0; i < count; ++i) world().frame(dt);
    }
};

}  // namespace enginetest
