// What stations tell the tutorial guide, and the burn popup it owns. The guide
// (tutorial/TutorialManager) implements this on the main camera's object;
// stations only know this interface, so the kitchen does not depend on the guide.
#pragma once

namespace tapkitchen {

class TutorialNotifications {
public:
    virtual ~TutorialNotifications() = default;
    virtual void ObjectTapped() = 0;
    virtual void ObjectTappedWithTimer() = 0;
    virtual void ObjectDoubleTapped() = 0;
    virtual void TurnHand() = 0;
    virtual void ShowBurnPopup() = 0;
    virtual void CLoseBurnPopUp() = 0;
};

}  // namespace tapkitchen
