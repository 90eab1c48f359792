// The pointing-hand guide of tutorial levels. It holds every station, points
// the hand at one, lets only that one work, and moves on each time the player
// has done what the step asks. The level clock stands still until the last
// step. It also owns the burn popup, which stations show in every level.
#pragma once

#include <string>
#include <vector>

#include "level/TappingObject.h"
#include "level/TutorialNotifications.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "tutorial/TutorialLevel.h"

namespace tapkitchen {

class TutorialManager : public engine::Component, public TutorialNotifications {
    TK_COMPONENT(TutorialManager)
public:
    engine::ObjectRef HandIndicator;
    engine::ObjectRef BurnPopup;
    std::vector<engine::Ref<TappingObject>> AllItemsInGame;
    std::vector<TutorialLevel> GameLevel;  // one entry per level index of the scene
    int selectedLevel = 0;
    int itemCounter = 0;  // the current step

    void ObjectTapped() override;
    void ObjectTappedWithTimer() override;
    void ObjectDoubleTapped() override;
    void TurnHand() override;
    void ShowBurnPopup() override;
    void CLoseBurnPopUp() override;

    // Whether this level is guided: marked for it and not yet learnt.
    bool runs() const;

    void start() override;
    void reflect(engine::FieldVisitor& v) override;
    std::string validate() const override;

private:
    engine::Task waitToSetForTutorial();
    engine::Task nextIteration(bool forHand);
    void stepDone(bool forHand);
    void holdStations(bool hold);
    void holdCounterPlaces(bool hold);
    const std::vector<int>& steps() const;
};

}  // namespace tapkitchen
