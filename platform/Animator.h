// Plays one authored animation clip while it is switched on (enabled).
#pragma once

#include <string>

#include "platform/Component.h"

namespace engine {

class Animator : public Component {
    TK_COMPONENT(Animator)
public:
    std::string clip;  // the animation's name, for example "unlock" or "title"
    bool loop = false;
    float time = 0;    // seconds into the clip since it was switched on

    void reflect(FieldVisitor& v) override {
        TK_FIELD(v, clip);
        TK_FIELD(v, loop);
        TK_FIELD(v, time);
    }
    void onEnable() override { time = 0; }
    void update() override;
};

}  // namespace engine
