#include "core/SelectedRestaurant.h"

#include "platform/StaticFields.h"
#include "platform/World.h"

namespace tapkitchen {

namespace {
struct Chosen {
    int32_t selectedTable = 0;
};
}  // namespace

int32_t& SelectedRestaurant::selectedTable() { return engine::World::current().values<Chosen>().selectedTable; }

namespace {
const bool registered = [] {
    engine::StaticFields::add("RestaurantSelectionManager", [](engine::FieldVisitor& v) {
        engine::field(v, "selectedTable", SelectedRestaurant::selectedTable());
    });
    return true;
}();
}  // namespace

}  // namespace tapkitchen
