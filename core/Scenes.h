// Scene numbers: every screen is a scene. The loading screen is loaded by name;
// each restaurant's two scenes are in its row of Restaurants.
#pragma once

namespace tapkitchen {

class Scenes {
public:
    static constexpr int MainMenu = 0;
    static constexpr int RestaurantChoice = 1;
    static constexpr const char* LoadingScene = "Loading Scene";
};

}  // namespace tapkitchen
