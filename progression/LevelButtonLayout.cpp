#include "progression/LevelButtonLayout.h"

#include "core/Restaurants.h"
#include "core/SavedKeys.h"
#include "level/LevelTable.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/SceneError.h"
#include "progression/LevelPages.h"
#include "progression/LockingLevel.h"

namespace tapkitchen {

std::vector<LevelButtonLayout::Place> LevelButtonLayout::places(int restaurant, const std::vector<Levels>& levels,
                                                                const std::vector<engine::Vec2>& slots) {
    std::vector<Place> out;
    if (slots.empty()) return out;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Levels& l = levels[i];
        const int32_t value = l.myType == LevelType::OrderBased  ? l.orderInLevel
                              : l.myType == LevelType::TimeBased ? l.coinsInLevel
                                                                 : static_cast<int32_t>(l.myCustomers.size());
        out.push_back({static_cast<int>(i / slots.size()), slots[i % slots.size()],
                       SavedKeys::levelKey(restaurant, static_cast<int>(i) + 1), static_cast<int32_t>(i),
                       static_cast<int32_t>(l.myType), value});
    }
    return out;
}

void LevelButtonLayout::awake() {
    engine::Engine& e = engine::Engine::get();
    const Restaurants::Row* row = Restaurants::byNumber(restaurant);
    if (!row) throw engine::SceneError(gameObject().path(), "", "LevelButtonLayout names no restaurant");
    const std::string table = LevelTable::fileOf(row->name);
    const std::vector<Place> all = places(restaurant, LevelTable::load(e.assetsDir(), table), slots);
    const LevelPages* pages = gameObject().getComponent<LevelPages>();
    const size_t pageCount = pages ? pages->pages.size() : 0;
    if (!all.empty() && (static_cast<size_t>(all.back().page) >= pageCount || all.back().page >= static_cast<int>(tiles.size())))
        throw engine::SceneError(table, "", "the " + std::to_string(all.size()) + " levels need " +
                                                std::to_string(all.back().page + 1) + " pages with a tile each");
    for (const Place& p : all) {
        engine::GameObject* page = pages->pages[static_cast<size_t>(p.page)].get();
        if (!page) throw engine::SceneError(table, "", "LevelPages.pages " + std::to_string(p.page) + " is no page");
        engine::GameObject* b = e.instantiate(button, *page);
        if (!b) return;
        b->setName(p.name);
        b->localPosition = {p.position.x, p.position.y, 0};
        const int level = p.number + 1;
        auto* image = b->getComponent<engine::Image>();
        auto* pressable = b->getComponent<engine::Button>();
        auto* lock = b->getComponent<LockingLevel>();
        engine::GameObject* numberObject = b->find("Number");
        engine::GameObject* lockIcon = b->find("Lock");
        auto* number = numberObject ? numberObject->getComponent<engine::Label>() : nullptr;
        if (!image || !pressable || !lock || !number || !lockIcon)
            throw engine::SceneError(button.file, "",
                                     "a level button has an Image, a Button and a LockingLevel, a Lock and a Number label");
        image->picture = tiles[static_cast<size_t>(p.page)];
        lock->MyNumber = p.number;
        lock->MyTarget = p.target;
        lock->MyValue = p.value;
        const size_t digits = std::to_string(level).size();
        number->text = std::to_string(level);
        if (digits <= numberSizes.size()) number->fontSize = numberSizes[digits - 1];
        if (level == 1 && firstOpen) {
            image->color = {1, 1, 1, 1};
            pressable->setEnabled(true);
            lockIcon->setActive(false);
        }
        if (level == giftLevel) {
            pressable->onClick.push_back({b, giftCall});
            lock->popup = giftPopup;
            for (const engine::Ref<engine::Button>& close : giftPopupCloses)
                if (close) close->onClick.push_back({b, "LockingLevel.OnBtnCross"});
            e.instantiate(gift, *b);
        }
    }
}

void LevelButtonLayout::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, restaurant);
    TK_FIELD(v, button);
    TK_FIELD(v, slots);
    TK_FIELD(v, tiles);
    TK_FIELD(v, numberSizes);
    TK_FIELD(v, firstOpen);
    TK_FIELD(v, giftLevel);
    TK_FIELD(v, gift);
    TK_FIELD(v, giftCall);
    TK_FIELD(v, giftPopup);
    TK_FIELD(v, giftPopupCloses);
}

}  // namespace tapkitchen
