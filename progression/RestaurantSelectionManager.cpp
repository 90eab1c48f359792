/*
 * Turns a press on a restaurant button into a scene change. The press operations hand a fixed
 * restaurant number to choose(), which records it as the selected restaurant and starts a
 * coroutine that waits and then loads the level selection. GameManager's ForUI flag ties the two
 * together: choose() sets it and the coroutine clears it.
 */
#include "progression/RestaurantSelectionManager.h"

#include "core/GameAnalytics.h"
#include "core/GameManager.h"
#include "core/Restaurants.h"
#include "core/SceneRoute.h"
#include "core/SoundManager.h"
#include "platform/Tweens.h"

namespace tapkitchen {

void RestaurantSelectionManager::start() {
    GameAnalytics::Report(analyticsScenes::MainSelection, analyticsGameEvents::LevelSelectionStart);
}

void RestaurantSelectionManager::BreakFastPressed() { choose(1); }
void RestaurantSelectionManager::DinnerPressed() { choose(2); }
void RestaurantSelectionManager::DonutPressed() { choose(3); }
void RestaurantSelectionManager::prownsPressed() { choose(4); }
void RestaurantSelectionManager::hotdogPressed() { choose(5); }
void RestaurantSelectionManager::FishPressed() { choose(6); }
void RestaurantSelectionManager::broastPressed() { choose(7); }
void RestaurantSelectionManager::BBQPressed() { choose(8); }
void RestaurantSelectionManager::EmptyPressed() { choose(9); }
void RestaurantSelectionManager::testPressed() { choose(10); }
void RestaurantSelectionManager::homePressed() { choose(11); }

void RestaurantSelectionManager::choose(int32_t restaurant) {
    GameManager& game = *GameManager::Instance();
    // A popup is open, or a choice is already on its way.
    if (game.ForUI) return;
    // The row is used without a null check, so a number passed by a press operation must have a
    // row in Restaurants.
    const Restaurants::Row& chosen = *Restaurants::byNumber(restaurant);
    GameAnalytics::Report(analyticsScenes::MainSelection, analyticsGameEvents::LevelSelectionStart, chosen.choiceLabel);
    selectedTable() = restaurant;
    // Set before the wait begins, so a second press in that time returns at the check above.
    game.ForUI = true;
    if (SoundManager::instance()) SoundManager::instance()->PlayEffect(SoundManager::instance()->SelectClick);
    startSequence(forLoadingScene(chosen.levelSelection));
}

engine::Task RestaurantSelectionManager::forLoadingScene(int sceneNumber) {
    co_await engine::wait(1);
    // choose() refuses presses while the flag is set, so it is released before leaving.
    GameManager::Instance()->ForUI = false;
    engine::Tweens::stopAll();
    SceneRoute::throughLoading(sceneNumber);
}

void RestaurantSelectionManager::reflect(engine::FieldVisitor& v) { TK_FIELD(v, btns); }

}  // namespace tapkitchen
