#include "platform/World.h"

#include "platform/Tweens.h"  // the tweens die with the world

namespace engine {

World::World() : previous_(current_) { current_ = this; }

World::~World() {
    // Worlds may end in any order: whoever came after this one now follows the
    // one before it, so no world is left pointing at this one.
    if (current_ == this) current_ = previous_;
    for (World* w = current_; w; w = w->previous_)
        if (w->previous_ == this) w->previous_ = previous_;
}

}  // namespace engine
