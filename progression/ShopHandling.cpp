/*
 * Runs one shop item from its saved values. start() settles the item's availability flag and draws
 * its level; a press opens the shared purchase popup with this item's price and looks. The
 * purchase itself is made by _2Selection, which finds the item through GameManager's SH and calls
 * checkMyUpgrade() afterwards. The level is not kept in a field but read from the save when
 * needed, so a redraw picks up a purchase without being told the new level.
 */
#include "progression/ShopHandling.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Saved.h"
#include "core/SoundManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "progression/_2Selection.h"

namespace tapkitchen {
namespace {

// Null when there is no main camera or no _2Selection on it; callers then leave the screen alone.
_2Selection* selection() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->gameObject().getComponent<_2Selection>() : nullptr;
}

template <class T>
T* at(std::vector<T>& list, int32_t index) {
    // An index outside the list gives null, so an item may have fewer sprites or objects than
    // prices.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[index] : nullptr;
}

// The shown level object loses the grey of the locked look.
void whiten(engine::ObjectRef& object) {
    if (!object) return;
    for (engine::Image* image : object->getComponentsInChildren<engine::Image>(false))
        image->color = engine::Color{1, 1, 1, 1};
}

// Puts a bright copy of an upgrade level's look into a place of the purchase popup,
// in place of the last item's.
void showLook(engine::ObjectRef& place, engine::ObjectRef* look) {
    if (!place) return;
    // The children are collected first because destroying them could change the list being walked.
    std::vector<engine::GameObject*> old;
    for (const auto& child : place->children()) old.push_back(child.get());
    for (engine::GameObject* o : old) engine::Engine::get().destroy(o);
    if (!look || !*look) return;
    // A copy lets the popup brighten and later destroy the look without touching the shop's own
    // object, which may be switched off.
    engine::ObjectRef copy = engine::Engine::get().instantiate(*look->get(), *place.get());
    copy->setActive(true);
    whiten(copy);
}

}  // namespace

int32_t ShopHandling::upgradeLevel() const {
    // The count is at least 1, so an item without prices still has level 0.
    return static_cast<int32_t>(Saved::level(UpgradePlayerPref, std::max<size_t>(coinsValue.size(), 1)));
}

bool ShopHandling::forSale() const {
    const int32_t level = upgradeLevel();
    // With four prices the levels are 0 to 3: level 2 can still be raised, level 3 cannot. An
    // empty list sells nothing.
    return level >= 0 && static_cast<size_t>(level) + 1 < coinsValue.size();
}

bool ShopHandling::unlocked() const { return !isInitialLocked || Saved::read(UnlockPlayerPref) > 0; }

void ShopHandling::start() {
    myButton = gameObject().getComponent<engine::Button>();
    if (myButton) {
        myButton->addListener([me = engine::Ref<ShopHandling>(this)] {
            if (me) me->myAction();
        });
        myButton->addRefusedListener(&SoundManager::NotNowOnCurrent);
    }
    if (isSpriteBased) myImage = gameObject().getComponent<engine::Image>();
    if (!unlocked()) {
        // A locked item starts over from nothing; its button stays as authored.
        const Saved::Group together;
        Saved::write(ItemUnlockPref, 0);
        Saved::write(UpgradePlayerPref, 0);
        return;
    }
    if (myButton) myButton->interactable = true;
    Saved::write(ItemUnlockPref, 1);
    checkMyUpgrade();
}

void ShopHandling::checkMyUpgrade() {
    const int32_t level = upgradeLevel();
    if (isSpriteBased) {
        if (myImage && at(mySprite, level)) myImage->picture = *at(mySprite, level);
    } else {
        // Everything is hidden first, so the object of the previous level does not stay beside the
        // new one.
        for (auto& object : myObject)
            if (object) object->setActive(false);
        if (engine::ObjectRef* shown = at(myObject, level)) {
            if (*shown) (*shown)->setActive(true);
            whiten(*shown);
        }
    }
    _2Selection* screen = selection();
    if (!screen) return;
    // Levels count from 0, so level 2 lights three stars.
    for (int32_t i = 0; i < static_cast<int32_t>(Stars.size()) && i <= level; ++i)
        if (Stars[i])
            if (auto* star = Stars[i]->getComponent<engine::Image>()) star->picture = screen->YellowStar;
}

void ShopHandling::myAction() {
    if (!forSale()) {
        SoundManager::NotNowOnCurrent();  // every level is bought
        return;
    }
    _2Selection* screen = selection();
    if (!screen) return;
    SoundManager::ButtonSoundOnCurrent();
    // PurchasePopupBuy() reads this to know which item is being bought.
    GameManager::Instance()->SH = engine::ObjectRef(&gameObject());
    if (screen->PurchasePopup) screen->PurchasePopup->setActive(true);
    // forSale() held above, so the index of the next level is within the prices.
    if (screen->PurchaseCoin) screen->PurchaseCoin->text = std::to_string(coinsValue[upgradeLevel() + 1]);
    showLook(screen->PurchaseNow, at(myObject, upgradeLevel()));
    showLook(screen->PurchaseAfter, at(myObject, upgradeLevel() + 1));
}

// The unlock key may have been set since start() ran, so the availability flag is brought up to
// date on the way out.
void ShopHandling::onDisable() {
    if (unlocked()) Saved::write(ItemUnlockPref, 1);
}

void ShopHandling::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, isInitialLocked);
    TK_FIELD(v, UnlockPlayerPref);
    TK_FIELD(v, ItemUnlockPref);
    TK_FIELD(v, UpgradePlayerPref);
    TK_FIELD(v, isSpriteBased);
    TK_FIELD(v, mySprite);
    TK_FIELD(v, myObject);
    TK_FIELD(v, Stars);
    TK_FIELD(v, coinsValue);
    TK_FIELD(v, myButton);
    TK_FIELD(v, myImage);
}

}  // namespace tapkitchen
