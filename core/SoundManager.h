// Plays the game's sound effects. Each scene that plays sounds holds one; the
// one created last is the run's current `instance`. Nearly every effect goes through
// `effectSource`, where one-shots overlap; stations with looping sounds use
// `loopSource`, where a new clip replaces the old.
#pragma once

#include <vector>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/ParticleEffect.h"
#include "platform/Ref.h"

namespace tapkitchen {

class SoundManager : public engine::Component {
    TK_COMPONENT(SoundManager)
public:
    static engine::Ref<SoundManager>& instance();

    engine::Ref<engine::AudioSource> effectSource;
    engine::Ref<engine::AudioSource> loopSource;
    engine::Clip buttonClick;
    engine::Clip SelectClick;
    engine::Clip hitPSEffect;
    engine::Clip wrong;
    engine::Clip UnlockSound;
    engine::Clip UpgradeSound;
    std::vector<engine::Clip> arrayOfCheerUps;
    engine::Clip LetsPlay;
    engine::Ref<engine::ParticleEffect> PS;
    std::vector<engine::Ref<engine::AudioSource>> ExtraSound;
    // A kitchen's answers to a tap a station cannot take now, and to food thrown away.
    engine::Clip notNow;
    engine::Clip throwAway;
    engine::Ref<engine::ParticleEffect> puff;

    void PlayEffect(engine::Clip clip);
    // The same on the current scene's manager; a scene without one stays silent.
    static void PlayEffectOnCurrent(const engine::Clip& clip);
    static void ButtonSoundOnCurrent();
    // The soft sound of a press that cannot be taken now.
    static void NotNowOnCurrent();
    void ButtonSound();
    void PlayLoop(engine::Clip clip);
    // Leaves whatever the loop source plays going on.
    void StopLoop();
    void PlayCherUp();
    // The throw-away sound, and the puff where the food was.
    void ThrowAwayAt(const engine::Vec3& where);
    void PlayExtraSounds();
    void StopExtraSounds();

    void awake() override;
    void reflect(engine::FieldVisitor& v) override;
};

}  // namespace tapkitchen
