/*
 * Plays sounds through whichever manager the current World holds. awake registers the manager, the
 * static OnCurrent calls look it up and do nothing when there is none, and the one-shot effects
 * all pass through PlayEffect.
 */
#include "core/SoundManager.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace tapkitchen {

namespace {
struct Current {
    engine::Ref<SoundManager> instance;
};
}  // namespace

engine::Ref<SoundManager>& SoundManager::instance() { return engine::World::current().values<Current>().instance; }

// A later manager simply replaces the earlier one, so the order of awake decides which is current.
void SoundManager::awake() { instance() = this; }

void SoundManager::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, effectSource);
    TK_FIELD(v, loopSource);
    TK_FIELD(v, buttonClick);
    TK_FIELD(v, SelectClick);
    TK_FIELD(v, hitPSEffect);
    TK_FIELD(v, wrong);
    TK_FIELD(v, UnlockSound);
    TK_FIELD(v, UpgradeSound);
    TK_FIELD(v, arrayOfCheerUps);
    TK_FIELD(v, LetsPlay);
    TK_FIELD(v, PS);
    TK_FIELD(v, ExtraSound);
    TK_FIELD(v, notNow);
    TK_FIELD(v, throwAway);
    TK_FIELD(v, puff);
}

// A manager without an effectSource stays silent, so callers need no check of their own.
void SoundManager::PlayEffect(engine::Clip clip) {
    if (auto* s = effectSource.get()) s->playOneShot(clip);
}

void SoundManager::ButtonSound() { PlayEffect(buttonClick); }

void SoundManager::PlayEffectOnCurrent(const engine::Clip& clip) {
    if (SoundManager* current = instance().get()) current->PlayEffect(clip);
}

void SoundManager::ButtonSoundOnCurrent() {
    if (SoundManager* current = instance().get()) current->ButtonSound();
}

void SoundManager::NotNowOnCurrent() {
    if (SoundManager* current = instance().get()) current->PlayEffect(current->notNow);
}

void SoundManager::PlayLoop(engine::Clip clip) {
    if (auto* s = loopSource.get()) {
        // The clip is set before play, which takes no clip itself.
        s->clip = clip;
        s->play();
    }
}

void SoundManager::StopLoop() {}

void SoundManager::PlayCherUp() {
    // A scene without cheer-up voices still gets the hit sound and the burst.
    if (!arrayOfCheerUps.empty())
        PlayEffect(arrayOfCheerUps[static_cast<size_t>(engine::Random::range(0, static_cast<int>(arrayOfCheerUps.size())))]);
    // Played on top of the cheer-up voice, not instead of it.
    PlayEffect(hitPSEffect);
    if (auto* ps = PS.get()) ps->play();
}

void SoundManager::ThrowAwayAt(const engine::Vec3& where) {
    PlayEffect(throwAway);
    if (auto* p = puff.get()) {
        // Moved first, so that the puff starts where the food was.
        p->gameObject().setPosition(where);
        p->play();
    }
}

// Changes the volume only: no source is started here, nor stopped by StopExtraSounds.
void SoundManager::PlayExtraSounds() {
    for (auto& s : ExtraSound)
        if (s) s->setVolume(1);
}

void SoundManager::StopExtraSounds() {
    for (auto& s : ExtraSound)
        if (s) s->setVolume(0);
}

}  // namespace tapkitchen
