// The engine's own components: what any scene file may name, and the operations
// that buttons, delayed calls and scripted runs may call by name.
#include "platform/PlatformComponents.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/ParticleEffect.h"
#include "platform/SpriteRenderer.h"

namespace engine {

void registerPlatformComponents() {
    ComponentRegistry::add<Animator>();
    ComponentRegistry::add<AudioSource>().op("Play", &AudioSource::play).op("Stop", &AudioSource::stop);
    ComponentRegistry::add<BoxCollider2D>();
    ComponentRegistry::add<Button>();
    ComponentRegistry::add<Camera>();
    ComponentRegistry::add<Canvas>();
    ComponentRegistry::add<Image>();
    ComponentRegistry::add<Label>();
    ComponentRegistry::add<ParticleEffect>().op("Play", &ParticleEffect::play);
    ComponentRegistry::add<SpriteRenderer>();
}

}  // namespace engine
