// The core layer's table of contents: its components with the operations that
// buttons, delayed calls and scripted runs may call by name, and its
// whole-run values (kept in the world) that scripted runs dump and set as "Class.field".
#include "core/CoreComponents.h"

#include "core/BgSoundController.h"
#include "core/GameManager.h"
#include "core/GrownUpCheck.h"
#include "core/SelectedRestaurant.h"
#include "core/SoundManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/StaticFields.h"

namespace tapkitchen {

void registerCoreComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::add<BgSoundController>();
    ComponentRegistry::add<GrownUpCheck>()
        .op("DigitPressed", &GrownUpCheck::DigitPressed)
        .op("GoBack", &GrownUpCheck::GoBack);
    ComponentRegistry::add<SoundManager>()
        .op("PlayEffect", &SoundManager::PlayEffect)
        .op("ButtonSound", &SoundManager::ButtonSound)
        .op("PlayLoop", &SoundManager::PlayLoop)
        .op("StopLoop", &SoundManager::StopLoop)
        .op("PlayCherUp", &SoundManager::PlayCherUp)
        .op("PlayExtraSounds", &SoundManager::PlayExtraSounds)
        .op("StopExtraSounds", &SoundManager::StopExtraSounds);

    engine::StaticFields::add("GameManager", [](engine::FieldVisitor& v) { GameManager::Instance()->reflect(v); });
    engine::StaticFields::add("RestaurantSelectionManager", [](engine::FieldVisitor& v) {
        engine::field(v, "selectedTable", SelectedRestaurant::selectedTable());
    });
}

}  // namespace tapkitchen
