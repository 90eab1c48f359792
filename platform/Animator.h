// Plays one authored animation clip while it is switched on (enabled). A clip
// that does not loop may leave its object in a finished state when it has played
// through, as keyed in the scene: objects hidden, buttons switched on, images
// tinted plain white (the way an opening lock leaves a level button pressable).
#pragma once

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"

namespace engine {

class Animator : public Component {
    TK_COMPONENT(Animator)
public:
    std::string clip;  // the animation's name, for example "unlock" or "title"
    bool loop = false;
    float time = 0;    // seconds into the clip since it was switched on
    std::vector<ObjectRef> hideAtEnd;
    std::vector<Ref<Button>> switchOnAtEnd;
    std::vector<Ref<Image>> whiteAtEnd;

    void reflect(FieldVisitor& v) override {
        TK_FIELD(v, clip);
        TK_FIELD(v, loop);
        TK_FIELD(v, time);
        TK_FIELD(v, hideAtEnd);
        TK_FIELD(v, switchOnAtEnd);
        TK_FIELD(v, whiteAtEnd);
    }
    void onEnable() override { time = 0; }
    void update() override;
};

}  // namespace engine
