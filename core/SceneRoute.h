// Scene changes that go through the loading screen. The loading screen (shell)
// installs itself here, so that the kitchen and the menus can ask for a scene
// without knowing the screen that paces the adverts.
#pragma once

#include <functional>

namespace tapkitchen {

class SceneRoute {
public:
    using Loader = std::function<void(int sceneNumber)>;
    static void setLoader(Loader loader) { loader_ = std::move(loader); }
    // Through the loading screen; straight to the scene while no loading screen is built in.
    static void throughLoading(int sceneNumber);

private:
    static inline Loader loader_;
};

}  // namespace tapkitchen
