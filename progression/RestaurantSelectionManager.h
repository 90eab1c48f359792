// The restaurant choice screen: each restaurant button records its restaurant
// and, a second later, goes through the loading screen to that restaurant's
// level selection. Locked restaurants are kept out by their switched-off buttons
// (LevelUnlocking), not here.
#pragma once

#include <cstdint>
#include <vector>

#include "core/SelectedRestaurant.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace tapkitchen {

class RestaurantSelectionManager : public engine::Component {
    TK_COMPONENT(RestaurantSelectionManager)
public:
    std::vector<engine::ObjectRef> btns;
    // The restaurant of the last choice, the run's value shared with core.
    static int32_t& selectedTable() { return SelectedRestaurant::selectedTable(); }

    void BreakFastPressed();
    void DinnerPressed();
    void DonutPressed();
    void prownsPressed();
    void hotdogPressed();
    void FishPressed();
    void broastPressed();
    void BBQPressed();
    void EmptyPressed();
    void testPressed();
    void homePressed();

    void start() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    void choose(int32_t restaurant);
    engine::Task forLoadingScene(int sceneNumber);
};

}  // namespace tapkitchen
