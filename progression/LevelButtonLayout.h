// Lays out a level selection's pages when the scene wakes: as many pages as the
// restaurant's level table fills, each with a row of dots that marks it, and one
// copy of the button template per level, named by its level key, showing its
// level's number and promising its level's target. The pages go to LevelPages on
// the same object, which turns them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/Levels.h"
#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace tapkitchen {

class LevelButtonLayout : public engine::Component {
    TK_COMPONENT(LevelButtonLayout)
public:
    int32_t restaurant = 0;              // whose table and level keys
    engine::Template button;             // a level's button, locked
    std::vector<engine::Vec2> slots;     // a page's places, in level order
    std::vector<engine::Picture> tiles;  // each page's tile, over again when pages outnumber them
    std::vector<float> numberSizes;      // the number's size by its count of digits
    // No code stores the first level's key of this restaurant, so its button is drawn open.
    bool firstOpen = false;
    // The level whose button also opens another restaurant: its badge, its operation, its popup.
    int32_t giftLevel = 0;
    engine::Template gift;
    std::string giftCall;
    engine::ObjectRef giftPopup;
    std::vector<engine::Ref<engine::Button>> giftPopupCloses;  // the popup's buttons that close it through the gift button
    // A page's dots, one per page in a row centred on dotsAt, the page's own one larger and coloured.
    engine::Template dot;
    engine::Vec2 dotsAt;
    float dotSpacing = 0.6f;
    engine::Vec2 currentDotSize;
    engine::Color currentDotColor;

    // Where a level's button goes and what it promises.
    struct Place {
        int page;
        engine::Vec2 position;
        std::string name;  // the level key
        int32_t number, target, value;
    };
    // The buttons of a table, page after page of `slots`.
    static std::vector<Place> places(int restaurant, const std::vector<Levels>& levels,
                                     const std::vector<engine::Vec2>& slots);

    void awake() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    engine::GameObject& makePage(int page, int pageCount);
};

}  // namespace tapkitchen
