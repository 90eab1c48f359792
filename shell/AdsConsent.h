// The consent and policy notice over the main menu. It stays up on every menu
// start until the player has acknowledged it once.
#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace tapkitchen {

class AdsConsent : public engine::Component {
    TK_COMPONENT(AdsConsent)
public:
    engine::Ref<engine::Button> PolicyButton;

    void ButtonTapped();
    // The player answered the notice: adverts may be personalised. Until then
    // every advert request asks for non-personalised adverts.
    static bool given();

    void start() override;
    void reflect(engine::FieldVisitor& v) override;
    std::string validate() const override;
};

}  // namespace tapkitchen
