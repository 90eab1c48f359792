// Scene changes that go through the loading screen. The loading screen (shell)
// installs itself here at start-up, so that the kitchen and the menus can ask for
// a scene without knowing the screen that paces the adverts.
#pragma once

#include <functional>

namespace tapkitchen {

class SceneRoute {
public:
    // counted: the change counts towards the pace of interstitial adverts.
    using Loader = std::function<void(int sceneNumber, bool counted)>;
    // The loading screen's route, for every run; set once, before any run starts.
    static void install(Loader loader) { installed_ = std::move(loader); }
    // A stand-in route for the rest of the current run (a test that notes the scenes asked for).
    static void setLoader(Loader loader);
    // Through the loading screen; straight to the scene while no loading screen is built in.
    static void throughLoading(int sceneNumber);
    // The same for a way back (a back arrow): browsing back and forth brings no
    // extra adverts.
    static void back(int sceneNumber);

private:
    static inline Loader installed_;  // a registration: constant once the program is up
};

}  // namespace tapkitchen
