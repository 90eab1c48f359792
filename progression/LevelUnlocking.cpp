#include "progression/LevelUnlocking.h"

#include <algorithm>

#include "core/Saved.h"
#include "core/SavedKeys.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

namespace tapkitchen {

void LevelUnlocking::OnLock() {
    const size_t count = std::min(levels.size(), SavedKeys::RestaurantUnlocks.size());
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* button = levels[i].get();
        if (!button || Saved::read(SavedKeys::RestaurantUnlocks[i]) != 1) continue;
        if (auto* image = button->getComponent<engine::Image>()) image->color = engine::Color{1, 1, 1, 1};
        if (auto* behaviour = button->getComponent<engine::Button>()) behaviour->setEnabled(true);
    }
}

void LevelUnlocking::reflect(engine::FieldVisitor& v) { TK_FIELD(v, levels); }

}  // namespace tapkitchen
