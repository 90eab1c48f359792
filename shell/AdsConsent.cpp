#include "shell/AdsConsent.h"

#include "core/Saved.h"
#include "core/SavedKeys.h"
#include "core/SoundManager.h"
#include "platform/GameObject.h"
#include "shell/_1MainMenu.h"

namespace tapkitchen {

namespace {
constexpr int kAcknowledged = 100;
}  // namespace

bool AdsConsent::given() {
    // A store from an older build holds ConsentSet 1 from the moment the notice
    // appeared; only a notice that was answered counts.
    return Saved::read(SavedKeys::ConsentSet) == 1 && Saved::read(SavedKeys::PolicyOff) == kAcknowledged;
}

void AdsConsent::start() {
    PolicyButton->addListener([this] { ButtonTapped(); });
    if (Saved::read(SavedKeys::PolicyOff) == kAcknowledged) {
        gameObject().setActive(false);
        _1MainMenu::isPolicy() = false;
    } else {
        _1MainMenu::isPolicy() = true;
    }
}

void AdsConsent::ButtonTapped() {
    SoundManager::ButtonSoundOnCurrent();
    if (Saved::read(SavedKeys::PolicyOff) != 0) return;
    {
        // The player's tap on OK is the consent, and the notice answered: both or neither.
        const Saved::Group together;
        Saved::write(SavedKeys::ConsentSet, 1);
        Saved::write(SavedKeys::PolicyOff, kAcknowledged);
    }
    gameObject().setActive(false);
    _1MainMenu::isPolicy() = false;
}

void AdsConsent::reflect(engine::FieldVisitor& v) { TK_FIELD(v, PolicyButton); }

std::string AdsConsent::validate() const {
    // Without it the notice could never be put away.
    if (!PolicyButton) return "the consent notice needs its PolicyButton";
    return {};
}

}  // namespace tapkitchen
