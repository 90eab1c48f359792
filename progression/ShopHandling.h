// One upgradable kitchen item in the shop popup. It keeps its unlock, its
// availability flag and its upgrade level in saved values under keys named in
// the scene, shows its level by a sprite or one object per level plus a row of
// stars, and offers the next level for coins through the level selection's
// purchase popup.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"

namespace tapkitchen {

class ShopHandling : public engine::Component {
    TK_COMPONENT(ShopHandling)
public:
    bool isInitialLocked = true;
    std::string UnlockPlayerPref;
    std::string ItemUnlockPref = "None";
    std::string UpgradePlayerPref;
    bool isSpriteBased = false;
    std::vector<engine::Picture> mySprite;
    std::vector<engine::ObjectRef> myObject;
    std::vector<engine::ObjectRef> Stars;
    std::vector<int32_t> coinsValue;
    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::Image> myImage;

    void myAction();
    void checkMyUpgrade();

    // The saved upgrade level, read as the nearest level the entry has (a stored
    // one below 0 or past the last comes from an older or edited save), and
    // whether a next level is for sale at coinsValue[level + 1].
    int32_t upgradeLevel() const;
    bool forSale() const;

    void start() override;
    void onDisable() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    bool unlocked() const;
};

}  // namespace tapkitchen
