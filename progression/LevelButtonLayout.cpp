/*
 * Builds a level selection from data when its object wakes. A static planning step, places(),
 * turns the level table into one place per level; awake() then makes the pages from that plan,
 * copies the button template into them and fills in each copy's picture, key, number and target.
 * The order matters: pages must exist before buttons can go into them. The finished pages are
 * handed to the LevelPages on the same object, whose start() chooses among them, and each button's
 * LockingLevel receives the values it passes on when pressed.
 */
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
    // With no slots the division and remainder below would be by zero, so the plan stays empty and
    // awake() makes no pages.
    if (slots.empty()) return out;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Levels& l = levels[i];
        // What the level asks for depends on its type: orders, coins, or for any other type the
        // number of customers it lists.
        const int32_t value = l.myType == LevelType::OrderBased  ? l.orderInLevel
                              : l.myType == LevelType::TimeBased ? l.coinsInLevel
                                                                 : static_cast<int32_t>(l.myCustomers.size());
        // With 12 slots, index 14 goes to page 1, slot 2, under the key of level 15: keys count
        // from 1, while page and number count from 0.
        out.push_back({static_cast<int>(i / slots.size()), slots[i % slots.size()],
                       SavedKeys::levelKey(restaurant, static_cast<int>(i) + 1), static_cast<int32_t>(i),
                       static_cast<int32_t>(l.myType), value});
    }
    return out;
}

engine::GameObject& LevelButtonLayout::makePage(int page, int pageCount) {
    engine::Engine& e = engine::Engine::get();
    auto made = std::make_unique<engine::GameObject>("Page" + std::to_string(page + 1));
    made->setActive(false);  // LevelPages shows one page at a time
    engine::GameObject& shown = *gameObject().addChild(std::move(made));
    auto row = std::make_unique<engine::GameObject>("Dots");
    row->localPosition = {dotsAt.x, dotsAt.y, 0};
    engine::GameObject& dots = *shown.addChild(std::move(row));
    for (int i = 0; i < pageCount; ++i) {
        engine::GameObject* d = e.instantiate(dot, dots);
        if (!d) break;
        d->setName("Dot" + std::to_string(i + 1));
        // Centres the row on its own origin: three dots 0.6 apart sit at -0.6, 0 and 0.6, two at
        // -0.3 and 0.3.
        d->localPosition = {(static_cast<float>(i) - static_cast<float>(pageCount - 1) / 2) * dotSpacing, 0, 0};
        auto* image = d->getComponent<engine::Image>();
        if (image && i == page) {
            image->size = currentDotSize;
            image->color = currentDotColor;
        }
    }
    return shown;
}

void LevelButtonLayout::awake() {
    engine::Engine& e = engine::Engine::get();
    const Restaurants::Row* row = Restaurants::byNumber(restaurant);
    if (!row) throw engine::SceneError(gameObject().path(), "", "LevelButtonLayout names no restaurant");
    const std::string table = LevelTable::fileOf(row->name);
    const std::vector<Place> all = places(restaurant, LevelTable::load(e.assetsDir(), table), slots);
    LevelPages* pages = gameObject().getComponent<LevelPages>();
    if (!pages || tiles.empty())
        throw engine::SceneError(gameObject().path(), "", "LevelButtonLayout needs LevelPages beside it and a tile");
    // Places come in page order, so the last one is on the highest page.
    const int pageCount = all.empty() ? 0 : all.back().page + 1;
    pages->pages.clear();
    for (int i = 0; i < pageCount; ++i) pages->pages.emplace_back(&makePage(i, pageCount));
    for (const Place& p : all) {
        engine::GameObject* page = pages->pages[static_cast<size_t>(p.page)].get();
        engine::GameObject* b = e.instantiate(button, *page);
        if (!b) return;
        // LockingLevel reads its saved state under the object's name, so the copy must have its
        // level key before that component starts.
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
        // The remainder needs at least one tile, which the check above has made sure of.
        image->picture = tiles[static_cast<size_t>(p.page) % tiles.size()];
        lock->MyNumber = p.number;
        lock->MyTarget = p.target;
        lock->MyValue = p.value;
        const size_t digits = std::to_string(level).size();
        number->text = std::to_string(level);
        // Level 12 has two digits and takes numberSizes[1]; a number with more digits than the
        // list covers keeps the template's size.
        if (digits <= numberSizes.size()) number->fontSize = numberSizes[digits - 1];
        if (level == 1 && firstOpen) {
            image->color = {1, 1, 1, 1};
            pressable->setEnabled(true);
            lockIcon->setActive(false);
        }
        // Levels count from 1 here, so a giftLevel of 0 matches no button.
        if (level == giftLevel) {
            pressable->onClick.push_back({b, giftCall});
            lock->popup = giftPopup;
            // The button these must call is only made at run time, so their close operation is
            // attached here.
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
    TK_FIELD(v, dot);
    TK_FIELD(v, dotsAt);
    TK_FIELD(v, dotSpacing);
    TK_FIELD(v, currentDotSize);
    TK_FIELD(v, currentDotColor);
}

}  // namespace tapkitchen
