#include "platform/Animator.h"

#include "platform/ComponentRegistry.h"
#include "platform/Time.h"

namespace engine {

void Animator::update() { time += Time::deltaTime(); }

}  // namespace engine

using engine::Animator;
TK_REGISTER(Animator)
