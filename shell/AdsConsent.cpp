#include "shell/AdsConsent.h"

#include "core/Saved.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "shell/_1MainMenu.h"

namespace tapkitchen {

namespace {
constexpr int kAcknowledged = 100;
}  // namespace

void AdsConsent::start() {
    Saved::write("ConsentSet", 1);
    PolicyButton->addListener([this] { ButtonTapped(); });
    if (Saved::read("PolicyOff") == kAcknowledged) {
        gameObject().setActive(false);
        _1MainMenu::isPolicy = false;
    } else {
        _1MainMenu::isPolicy = true;
    }
}

void AdsConsent::ButtonTapped() {
    if (Saved::read("PolicyOff") != 0) return;
    Saved::write("PolicyOff", kAcknowledged);
    gameObject().setActive(false);
    _1MainMenu::isPolicy = false;
}

void AdsConsent::reflect(engine::FieldVisitor& v) { TK_FIELD(v, PolicyButton); }

std::string AdsConsent::validate() const {
    // Without it the notice could never be put away.
    if (!PolicyButton) return "the consent notice needs its PolicyButton";
    return {};
}

}  // namespace tapkitchen

using tapkitchen::AdsConsent;
TK_REGISTER(AdsConsent, t.op("ButtonTapped", &AdsConsent::ButtonTapped))
