// Keeps exactly one background-music object alive for the whole run: the first
// one survives every scene load, and the copies later scenes bring along are
// destroyed as they appear, so the music never restarts on a scene change.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace tapkitchen {

class BgSoundController : public engine::Component {
    TK_COMPONENT(BgSoundController)
public:
    static BgSoundController* Instance() { return instance().get(); }
    void awake() override;

private:
    static engine::Ref<BgSoundController>& instance();  // the run's one
};

}  // namespace tapkitchen
