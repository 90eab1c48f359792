// Scene changes that go through the loading screen. The loading screen (shell)
// installs itself here, so that the kitchen and the menus can ask for a scene
// without knowing the screen that paces the adverts.
#pragma once

#include <functional>
#include <utility>

namespace tapkitchen {

class SceneRoute {
public:
    // counted: the change counts towards the pace of interstitial adverts.
    using Loader = std::function<void(int sceneNumber, bool counted)>;
    // Returns the loader it replaces, so a stand-in can put the real one back.
    static Loader setLoader(Loader loader) { return std::exchange(loader_, std::move(loader)); }
    // Through the loading screen; straight to the scene while no loading screen is built in.
    static void throughLoading(int sceneNumber);
    // The same for a way back (a back arrow): browsing back and forth brings no
    // extra adverts.
    static void back(int sceneNumber);

private:
    static inline Loader loader_;
};

}  // namespace tapkitchen
