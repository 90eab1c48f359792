#include "progression/RestaurantSelectionManager.h"

#include "core/GameAnalytics.h"
#include "core/GameManager.h"
#include "core/SceneRoute.h"
#include "core/Scenes.h"
#include "core/SoundManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Tweens.h"

namespace tapkitchen {

void RestaurantSelectionManager::start() {
    GameAnalytics::Report(analyticsScenes::MainSelection, analyticsGameEvents::LevelSelectionStart);
}

// The analytics texts are the game's own, odd spacing included.
void RestaurantSelectionManager::BreakFastPressed() { choose(1, "BreakFast Selected"); }
void RestaurantSelectionManager::DinnerPressed() { choose(2, "Dinner  Selected"); }
void RestaurantSelectionManager::DonutPressed() { choose(3, "Donut  Selected"); }
void RestaurantSelectionManager::prownsPressed() { choose(4, "Spawns  Selected"); }
void RestaurantSelectionManager::hotdogPressed() { choose(5, "Hotdog  Selected"); }
void RestaurantSelectionManager::FishPressed() { choose(6, "Fish Selected"); }
void RestaurantSelectionManager::broastPressed() { choose(7, "Broast  Selected"); }
void RestaurantSelectionManager::BBQPressed() { choose(8, "BBQ Selected"); }
void RestaurantSelectionManager::EmptyPressed() { choose(9, "Empty Selected"); }
void RestaurantSelectionManager::testPressed() { choose(10, "test Selected"); }
void RestaurantSelectionManager::homePressed() { choose(11, "home Selected"); }

void RestaurantSelectionManager::choose(int32_t restaurant, const char* analyticsText) {
    GameManager& game = *GameManager::Instance();
    // A popup is open, or a choice is already on its way.
    if (game.ForUI) return;
    GameAnalytics::Report(analyticsScenes::MainSelection, analyticsGameEvents::LevelSelectionStart, analyticsText);
    selectedTable() = restaurant;
    game.ForUI = true;
    if (SoundManager::instance()) SoundManager::instance()->PlayEffect(SoundManager::instance()->SelectClick);
    startSequence(forLoadingScene(Scenes::levelSelection(restaurant)));
}

engine::Task RestaurantSelectionManager::forLoadingScene(int sceneNumber) {
    co_await engine::wait(1);
    GameManager::Instance()->ForUI = false;
    engine::Tweens::stopAll();
    SceneRoute::throughLoading(sceneNumber);
}

void RestaurantSelectionManager::reflect(engine::FieldVisitor& v) { TK_FIELD(v, btns); }

}  // namespace tapkitchen

using tapkitchen::RestaurantSelectionManager;
TK_REGISTER(RestaurantSelectionManager,
            t.op("BreakFastPressed", &RestaurantSelectionManager::BreakFastPressed)
                .op("DinnerPressed", &RestaurantSelectionManager::DinnerPressed)
                .op("DonutPressed", &RestaurantSelectionManager::DonutPressed)
                .op("prownsPressed", &RestaurantSelectionManager::prownsPressed)
                .op("hotdogPressed", &RestaurantSelectionManager::hotdogPressed)
                .op("FishPressed", &RestaurantSelectionManager::FishPressed)
                .op("broastPressed", &RestaurantSelectionManager::broastPressed)
                .op("BBQPressed", &RestaurantSelectionManager::BBQPressed)
                .op("EmptyPressed", &RestaurantSelectionManager::EmptyPressed)
                .op("testPressed", &RestaurantSelectionManager::testPressed)
                .op("homePressed", &RestaurantSelectionManager::homePressed))
