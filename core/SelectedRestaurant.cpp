/*
 * Keeps the choice in the current World and returns a reference, so callers can assign it.
 */
#include "core/SelectedRestaurant.h"

#include "platform/World.h"

namespace tapkitchen {

namespace {
struct Chosen {
    int32_t selectedTable = 0;
};
}  // namespace

int32_t& SelectedRestaurant::selectedTable() { return engine::World::current().values<Chosen>().selectedTable; }

}  // namespace tapkitchen
