// A back arrow's way to the screen before, through the loading screen; going
// back does not count towards the pace of interstitials. The scene's button
// binds "SceneButton.Go" in its onClick.
#pragma once

#include "platform/Component.h"

namespace tapkitchen {

class SceneButton : public engine::Component {
    TK_COMPONENT(SceneButton)
public:
    int sceneNumber = 0;

    void Go();
    void reflect(engine::FieldVisitor& v) override;
};

}  // namespace tapkitchen
