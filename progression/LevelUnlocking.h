// The restaurant choice's locks: switches on the buttons of the restaurants
// whose unlock key holds 1, every frame, so an unlock shows within a frame.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace tapkitchen {

class LevelUnlocking : public engine::Component {
    TK_COMPONENT(LevelUnlocking)
public:
    // The buttons of the restaurants that start locked, in unlock-key order.
    std::vector<engine::ObjectRef> levels;

    void OnLock();

    // A locked card answers a press with the soft "not now".
    void start() override;
    void update() override { OnLock(); }
    void reflect(engine::FieldVisitor& v) override;
};

}  // namespace tapkitchen
