#include "level/ActionPerformOnMe.h"

#include "core/Saved.h"
#include "core/SavedKeys.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"

namespace tapkitchen {

void ActionPerformOnMe::PerformMe() {
    actionPerformed = true;
    if (actionType != ActionType::TurnOn) return;
    engine::GameObject* item = performActionOn.get();
    if (!item) return;
    // An item with its own sound (a sizzle, a pour) follows the sound-effects setting.
    if (auto* source = item->getComponent<engine::AudioSource>())
        source->setVolume(Saved::read(SavedKeys::Music) == 1 ? 1.0f : 0.0f);
    item->setActive(true);
}

}  // namespace tapkitchen
