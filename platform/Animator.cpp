/*
 * Advances the clip's clock each frame and applies the finished state of a clip that does not
 * loop.
 */
#include "platform/Animator.h"

#include "platform/GameObject.h"
#include "platform/Motion.h"
#include "platform/Time.h"

namespace engine {

void Animator::update() {
    const float before = time;
    time += Time::deltaTime();
    if (loop) return;
    const auto length = motion::clipLength(clip);
    // Only the frame that crosses the end goes on: with length 2, 1.9 to 2.1 does, 2.1 to 2.2
    // returns.
    if (!length || before >= *length || time < *length) return;
    for (auto& o : hideAtEnd)
        if (o) o->setActive(false);
    for (auto& b : switchOnAtEnd)
        if (b) b->setEnabled(true);
    for (auto& i : whiteAtEnd)
        if (i) i->color = Color{1, 1, 1, 1};
}

}  // namespace engine
