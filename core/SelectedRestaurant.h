// The restaurant being played, 1 to 11 once the player has chosen one and 0
// before. It is the restaurant choice's value for the whole run
// (RestaurantSelectionManager.selectedTable); it lives here so that every layer
// above core can read it. Never saved.
#pragma once

#include <cstdint>

namespace tapkitchen {

class SelectedRestaurant {
public:
    static int32_t& selectedTable();
};

}  // namespace tapkitchen
