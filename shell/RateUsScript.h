// The rate-us prompt: darkens the screen, pauses the game and mutes every sound
// while it asks the player to rate the game. Shown every few starts of a
// counter-based prompt or by a control, never once rated and never offline.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"

namespace tapkitchen {

class RateUsScript : public engine::Component {
    TK_COMPONENT(RateUsScript)
public:
    static engine::Ref<RateUsScript>& instance();  // the prompt created last
    // The run's: starts of counter-based prompts still to skip.
    static int32_t& iterationCounter();

    engine::Ref<engine::Image> blackTexture;
    engine::ObjectRef rateUsPopUp;
    bool isCounterBased = false;
    int32_t afterHowMuchIteration = 2;

    void ShowRateUsPopUp();
    void rateUsButton();
    void WillRateUsLaterButton();
    void HideRateUs();

    void awake() override;
    void start() override;
    void reflect(engine::FieldVisitor& v) override;
    std::string validate() const override;
};

}  // namespace tapkitchen
