// A fixture that plays the sandbox scene (scene 99) on a fresh run of the game
// with its own assets, and reads what it heard.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/Time.h"
#include "support/GameFixture.h"

namespace tapkitchen {

class SandboxScene : public GameFixture<> {
protected:
    static constexpr int kSandbox = 99;

    SandboxScene() { load(kSandbox); }

    // The "sounds" journal without time stamps: {source, clip, volume} in order.
    static std::vector<nlohmann::json> sounds() {
        auto records = engine::Journal::channel("sounds");
        for (auto& r : records) r.erase("t");
        return records;
    }
    static nlohmann::json sound(const std::string& source, const std::string& clip, double volume = 1) {
        return {{"clip", clip}, {"source", source}, {"volume", volume}};
    }
};

}  // namespace tapkitchen
