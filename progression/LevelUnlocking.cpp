/*
 * Turns saved unlock keys into pressable restaurant buttons: start() gives the cards their answer
 * to a refused press, and OnLock() pairs the list with the restaurants that have an unlock key and
 * opens those whose key holds 1.
 */
#include "progression/LevelUnlocking.h"

#include "core/Restaurants.h"
#include "core/Saved.h"
#include "core/SoundManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

namespace tapkitchen {

void LevelUnlocking::start() {
    for (const auto& card : levels)
        if (auto* behaviour = card ? card->getComponent<engine::Button>() : nullptr)
            behaviour->addRefusedListener(&SoundManager::NotNowOnCurrent);
}

void LevelUnlocking::OnLock() {
    size_t i = 0;  // the buttons follow the restaurants that start locked, in restaurant order
    for (const Restaurants::Row& r : Restaurants::all()) {
        if (!r.unlockKey) continue;
        if (i == levels.size()) return;
        // The index moves on before the checks, so an empty entry or a still locked restaurant
        // uses up its place and later pairs stay aligned.
        engine::GameObject* button = levels[i++].get();
        if (!button || Saved::read(r.unlockKey) != 1) continue;
        if (auto* image = button->getComponent<engine::Image>()) image->color = engine::Color{1, 1, 1, 1};
        if (auto* behaviour = button->getComponent<engine::Button>()) behaviour->setEnabled(true);
    }
}

void LevelUnlocking::reflect(engine::FieldVisitor& v) { TK_FIELD(v, levels); }

}  // namespace tapkitchen
