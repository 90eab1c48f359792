// Help for a child who is stuck: when a customer waits and no tap has moved
// anything for a while, the guide's pointing hand shows the station whose tap
// brings the earliest customer's order on; the next tap a station takes puts it
// away. It only points: it never taps, and the hand catches no presses. It stays
// out of the way of the guide, and a setting ("HintsOff") turns it off.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/KitchenPlanner.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Task.h"

namespace tapkitchen {

class TappingObject;

class HintHand : public engine::Component {
    TK_COMPONENT(HintHand)
public:
    float idleSeconds = 4;  // of game time without a taken tap before the hand shows
    engine::Clip showSound;  // a soft call as the hand comes, for a child looking away

    // The station the hand points at now; null while it shows no hint.
    TappingObject* pointedAt() const;

    void start() override;
    void update() override;
    void reflect(engine::FieldVisitor& v) override;
    std::string validate() const override;

private:
    engine::Task waitThenPoint();
    void point();
    void putAway();
    // Hints may show: they are on, the guide is done, the level runs and nothing covers it.
    bool mayHint() const;
    // This frame's press lands on a station that took taps as the frame began.
    bool tapTaken() const;
    engine::GameObject* hand() const;

    std::unique_ptr<KitchenPlanner> planner_;
    std::vector<bool> takesTap_;  // per station node, as last seen
    int pointed_ = -1;            // station node under the hand
    bool waiting_ = false;        // the idle spell is running
};

}  // namespace tapkitchen
