#include "core/Scenes.h"

#include <array>
#include <cstddef>

namespace tapkitchen {

// Restaurant 1 and 2 come first (2/3, 4/5); scene 6 is never loaded by number, so
// from restaurant 3 on the pairs start at 7.
static constexpr std::array<int, 11> kSelection = {2, 4, 7, 9, 11, 13, 15, 17, 19, 21, 23};

int Scenes::levelSelection(int restaurant) {
    if (restaurant < 1 || restaurant > 11) return -1;
    return kSelection[static_cast<std::size_t>(restaurant - 1)];
}

int Scenes::gameplay(int restaurant) {
    int s = levelSelection(restaurant);
    return s < 0 ? -1 : s + 1;
}

}  // namespace tapkitchen
