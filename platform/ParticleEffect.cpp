/*
 * Counts and journals each burst played, and runs the clock that ages it.
 */
#include "platform/ParticleEffect.h"

#include "platform/GameObject.h"
#include "platform/Journal.h"
#include "platform/Time.h"

namespace engine {

void ParticleEffect::play() {
    ++plays;
    age = 0;
    Journal::note("particles", {{"object", gameObject().path()}});
}

void ParticleEffect::update() {
    // Age starts at -1, so nothing advances before the first play.
    if (age >= 0) age += Time::deltaTime();
}

}  // namespace engine
