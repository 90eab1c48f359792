// Scene numbers: every screen is a scene. The loading screen is loaded by name.
#pragma once

namespace tapkitchen {

class Scenes {
public:
    static constexpr int MainMenu = 0;
    static constexpr int RestaurantChoice = 1;
    static constexpr const char* LoadingScene = "Loading Scene";

    // Level selection and gameplay scenes of restaurant 1..11; -1 for any other number.
    static int levelSelection(int restaurant);
    static int gameplay(int restaurant);
};

}  // namespace tapkitchen
