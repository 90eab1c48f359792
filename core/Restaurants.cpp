#include "core/Restaurants.h"

#include <array>

namespace tapkitchen {

namespace {

// The texts stay exactly as they are, odd spaces, breakfast's clipped win label and
// the prawn shack's "Spawns" included: players' saved progress lives under the level
// keys, and the analytics dashboards already group by the labels. Scene 6 is never
// loaded, so from restaurant 3 on the scene pairs start at 7. The restaurant choice
// lists the cards that start locked in restaurant order, Empty's last, under "Beef".
constexpr std::array<Restaurants::Row, 11> kRows = {{
    // number, name, level prefix, level selection, gameplay,
    //     choice label, selection label, win label, customer win label, unlock key
    {1, "BreakFast", "Level", 2, 3,
     "BreakFast Selected", "BreakFast 关卡", " BreakFast 关卡", " BreakFas关卡", nullptr},
    {2, "Dinner", "Mode", 4, 5,
     "Dinner  Selected", "Dinner Level", " Dinner 关卡", " Dinner 关卡", "Dinner"},
    {3, "Donut", "select", 7, 8,
     "Donut  Selected", "Donut Level", " Donut 关卡", " Donut 关卡", "donut"},
    {4, "Prown", "stage", 9, 10,
     "Spawns  Selected", "Spawns Level", " Prown 关卡", " Prown 关卡", "prowns"},
    {5, "Hotdog", "select1", 11, 12,
     "Hotdog  Selected", "Hotdog Level", " Hotdog 关卡", " Hotdog 关卡", "hotdog"},
    {6, "Fish", "stage1", 13, 14,
     "Fish Selected", "Fish Level", " Fish 关卡", " Fish 关卡", "fish"},
    {7, "Broast", "Mode1", 15, 16,
     "Broast  Selected", "Broast Level", " Broast 关卡", " Broast 关卡", "broast"},
    {8, "BBQ", "Age", 17, 18,
     "BBQ Selected", "BBQ Level", " BBQ 关卡", " BBQ 关卡", "BBQ"},
    {9, "Empty", "chose", 19, 20,
     "Empty Selected", "Empty Level", " Empty 关卡", " Empty 关卡", "Beef"},
    {10, "test", "test", 21, 22,
     "test Selected", "test Level", " test 关卡", " test 关卡", nullptr},
    {11, "home", "home", 23, 24,
     "home Selected", "home Level", " home 关卡", " home 关卡", nullptr},
}};

}  // namespace

std::span<const Restaurants::Row> Restaurants::all() { return kRows; }

const Restaurants::Row* Restaurants::byNumber(int number) {
    if (number < 1 || number > static_cast<int>(kRows.size())) return nullptr;
    return &kRows[static_cast<size_t>(number - 1)];
}

const Restaurants::Row* Restaurants::byGameplayScene(int scene) {
    for (const Row& r : kRows)
        if (r.gameplay == scene) return &r;
    return nullptr;
}

}  // namespace tapkitchen
