#include "core/SelectedRestaurant.h"

#include "platform/StaticFields.h"

namespace tapkitchen {

namespace {
const bool registered = [] {
    engine::StaticFields::add("RestaurantSelectionManager", [](engine::FieldVisitor& v) {
        engine::field(v, "selectedTable", SelectedRestaurant::selectedTable);
    });
    return true;
}();
}  // namespace

}  // namespace tapkitchen
