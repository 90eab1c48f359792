// The tutorial's table of contents: the guide with the operations that
// buttons, delayed calls and scripted runs may call by name.
#include "tutorial/TutorialComponents.h"

#include "platform/ComponentRegistry.h"
#include "tutorial/HintHand.h"
#include "tutorial/IntroductionCard.h"
#include "tutorial/TutorialManager.h"

namespace tapkitchen {

void registerTutorialComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::add<TutorialManager>()
        .op("ObjectTapped", &TutorialManager::ObjectTapped)
        .op("ObjectTappedWithTimer", &TutorialManager::ObjectTappedWithTimer)
        .op("ObjectDoubleTapped", &TutorialManager::ObjectDoubleTapped)
        .op("TurnHand", &TutorialManager::TurnHand)
        .op("ShowBurnPopup", &TutorialManager::ShowBurnPopup)
        .op("CLoseBurnPopUp", &TutorialManager::CLoseBurnPopUp);
    ComponentRegistry::add<HintHand>();
    ComponentRegistry::add<IntroductionCard>().op("Close", &IntroductionCard::Close);
}

}  // namespace tapkitchen
