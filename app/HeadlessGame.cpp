#include "app/HeadlessGame.h"

#include <stdexcept>

#include "core/GameManager.h"
#include "core/Restaurants.h"
#include "core/Saved.h"
#include "core/SavedKeys.h"
#include "core/SelectedRestaurant.h"
#include "level/LevelHandling.h"
#include "level/SceneControllers.h"

namespace tapkitchen {

namespace {

// Analytics that go nowhere: autoplay is not a player.
class NoAnalytics : public engine::Analytics {
public:
    void send(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace

HeadlessGame::HeadlessGame(const std::string& assetsDir)
    : assetsDir_(assetsDir), analytics_(std::make_unique<NoAnalytics>()) {
    freshRun();
}

void HeadlessGame::freshRun() {
    engine_.reset();  // the last run ends before the next begins
    engine_ = std::make_unique<engine::Engine>(assetsDir_,
                                               engine::Services{&saved_, &adverts_, analytics_.get(), &device_});
}

HeadlessGame::~HeadlessGame() = default;

void HeadlessGame::startLevel(int scene, int levelNumber) {
    const Restaurants::Row* restaurant = Restaurants::byGameplayScene(scene);
    if (!restaurant) throw std::runtime_error("scene " + std::to_string(scene) + " is no restaurant's gameplay scene");
    freshRun();
    const engine::Engine::SceneEntry* entry = engine_->scene(scene);
    if (!entry) throw std::runtime_error("the build list has no scene " + std::to_string(scene));
    // A child who starts level N has reached it: every level up to it is playable,
    // so the stations those levels brought are in the kitchen.
    for (int n = 1; n <= levelNumber; ++n) Saved::write(SavedKeys::levelKey(restaurant->number, n), 1);
    GameManager::Instance()->SelectedLevel = levelNumber - 1;
    SelectedRestaurant::selectedTable() = restaurant->number;
    engine_->loadSceneNow(*entry);
    LevelHandling* level = SceneControllers::levelHandling();
    if (!level || !SceneControllers::orderHandler())
        throw std::runtime_error(entry->file + ": no LevelHandling and OrderHandler on the main camera");
    levelCount_ = static_cast<int>(level->ArrayOfAllLevels.size());
    if (levelNumber < 1 || levelNumber > levelCount_)
        throw std::runtime_error("scene " + std::to_string(scene) + " has levels 1 to " + std::to_string(levelCount_) +
                                 "; there is no level " + std::to_string(levelNumber));
}

}  // namespace tapkitchen
