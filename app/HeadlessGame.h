// A game for headless runs: autoplay, the balance table, benchmarks and tests
// that play real levels without a window.
#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/HeadlessDevice.h"
#include "platform/LocalAdverts.h"
#include "platform/MemorySavedValues.h"

namespace tapkitchen {

// A game with no window: saved values in memory, local adverts, a headless
// device and analytics that go nowhere. Each level starts a fresh run on the
// same saved values.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::string& assetsDir);
    ~HeadlessGame();
    engine::Engine& engine() { return *engine_; }
    // Starts a fresh run and loads `scene`, a restaurant's gameplay scene, at level
    // `levelNumber` (from 1), as the level start button would. Throws std::runtime_error with a message
    // for a scene that is no gameplay scene or a level it does not have.
    void startLevel(int scene, int levelNumber);
    // The number of levels of the scene last started.
    int levelCount() const { return levelCount_; }

private:
    void freshRun();

    std::string assetsDir_;
    engine::MemorySavedValues saved_;
    engine::LocalAdverts adverts_;
    engine::HeadlessDevice device_;
    std::unique_ptr<engine::Analytics> analytics_;
    std::unique_ptr<engine::Engine> engine_;
    int levelCount_ = 0;
};

}  // namespace tapkitchen
