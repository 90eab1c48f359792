/*
 * Decides when to ask for a rating and holds the game still meanwhile. Either the counter in
 * start() has run out or ShowRateUsPopUp() is called directly; after a fade the panel appears and
 * time and sound stop. Both answers go through resume() and HideRateUs(), and differ in what they
 * record: a rating, or a new number of starts to skip.
 */
#include "shell/RateUsScript.h"

#include <string>

#include "core/GameManager.h"
#include "core/GrownUpCheck.h"
#include "core/Saved.h"
#include "core/SavedKeys.h"
#include "core/SoundManager.h"
#include "core/StoreLinks.h"
#include "platform/AudioListener.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "platform/World.h"

namespace tapkitchen {

namespace {

constexpr float kFade = 0.5f;

struct Prompts {
    engine::Ref<RateUsScript> instance;
    int32_t iterationCounter = 2;
};
Prompts& prompts() { return engine::World::current().values<Prompts>(); }

// Back to a running, audible game before the prompt goes.
void resume() {
    SoundManager::ButtonSoundOnCurrent();
    engine::Time::setTimeScale(1);
    engine::AudioListener::setVolume(1);
}

}  // namespace

engine::Ref<RateUsScript>& RateUsScript::instance() { return prompts().instance; }
int32_t& RateUsScript::iterationCounter() { return prompts().iterationCounter; }

void RateUsScript::awake() { instance() = this; }

void RateUsScript::start() {
    if (!isCounterBased) return;
    // With the counter at 2, two starts lower it to 1 and 0, and the third asks. It stays 0 until
    // the later button refills it, so a prompt held back offline is tried again on the next start.
    if (iterationCounter() == 0) ShowRateUsPopUp();
    else --iterationCounter();
}

void RateUsScript::ShowRateUsPopUp() {
    if (Saved::read(SavedKeys::IsWeRated) != 0) return;
    if (!engine::Engine::get().device().networkReachable()) return;
    // Claims the screen before the fade, so buttons that check ForUI are already ignored while the
    // panel is still to come.
    GameManager::Instance()->ForUI = true;
    blackTexture->raycastTarget = true;  // nothing behind the darkening can be pressed
    // The callback holds its own reference to the panel, not the component, and checks that the
    // panel still exists once the fade is over.
    engine::ObjectRef popUp = rateUsPopUp;
    engine::Tweens::color(*blackTexture.get(), engine::Color{1, 1, 1, 0.5f}, kFade).setOnComplete([popUp] {
        if (engine::GameObject* p = popUp.object()) p->setActive(true);
        engine::Time::setTimeScale(0);
        engine::AudioListener::setVolume(0);
    });
}

void RateUsScript::rateUsButton() {
    resume();
    HideRateUs();
    // Rated once a grown-up has opened the page; a child's tap asks again another time.
    GrownUpCheck::thenOpen(StoreLinks::detailsPage(), [] { Saved::write(SavedKeys::IsWeRated, 1); });
}

void RateUsScript::WillRateUsLaterButton() {
    resume();
    iterationCounter() = afterHowMuchIteration;
    HideRateUs();
}

void RateUsScript::HideRateUs() {
    GameManager::Instance()->ForUI = false;
    // Taps pass through again at once, while the half-second fade out is still to run.
    blackTexture->raycastTarget = false;
    engine::Tweens::color(*blackTexture.get(), engine::Color{1, 1, 1, 0}, kFade);
    rateUsPopUp->setActive(false);
}

void RateUsScript::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, blackTexture);
    TK_FIELD(v, rateUsPopUp);
    TK_FIELD(v, isCounterBased);
    TK_FIELD(v, afterHowMuchIteration);
}

std::string RateUsScript::validate() const {
    if (!blackTexture || !rateUsPopUp) return "the rate-us prompt needs its blackTexture image and its rateUsPopUp panel";
    return {};
}

}  // namespace tapkitchen
