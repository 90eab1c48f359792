// A stand-alone exit confirmation: the scene shows it, this quits the app or
// puts it away again.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace tapkitchen {

class ExitPopUp : public engine::Component {
    TK_COMPONENT(ExitPopUp)
public:
    engine::ObjectRef ExitPopBg;
    engine::ObjectRef blackTexture;
    // Shown again, first to last, when the popup is put away.
    std::vector<engine::ObjectRef> arrayOfButtonsToHide;

    void YesButton();
    void NoButton();

    void start() override;
    void reflect(engine::FieldVisitor& v) override;
};

}  // namespace tapkitchen
