/*
 * Drives the level selection screen and its popups. A level button's press arrives in
 * SelectedLevel(), which stores the level in GameManager and opens the start popup;
 * LoadNextLevel() then goes to the selected restaurant's gameplay scene. Purchases take a second
 * path: ShopHandling records the pressed item in GameManager's SH and opens the purchase popup,
 * and PurchasePopupBuy() charges the coins, raises the item's saved level and has it redraw. Too
 * few coins lead to the shortage popup and the advert offer, whose result comes back through
 * callbacks.
 */
#include "progression/_2Selection.h"

#include <string>

#include "core/Coins.h"
#include "core/GameAnalytics.h"
#include "core/GameManager.h"
#include "core/Restaurants.h"
#include "core/Saved.h"
#include "core/SceneRoute.h"
#include "core/SelectedRestaurant.h"
#include "core/SoundManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "progression/ShopHandling.h"

namespace tapkitchen {
namespace {

constexpr int32_t kAdvertReward = 100;

// Skips a popup the scene leaves unset, so the operations below need no checks of their own.
void show(engine::ObjectRef& popup, bool shown) {
    if (popup) popup->setActive(shown);
}

}  // namespace

void _2Selection::start() {
    engine::Engine::get().adverts().showBanner();
    show(ShopPopup, false);
    bind(StartLevelButton, &_2Selection::LoadNextLevel);
    bind(CancleLevelButton, &_2Selection::CloseLevelStartPopup);
    bind(OpenShop, &_2Selection::ShopOpening);
    bind(OpenShopFromLevelPopup, &_2Selection::ShopOpening);
    bind(CloseShop, &_2Selection::ShopClosing);
    bind(Purchase, &_2Selection::PurchasePopupBuy);
    bind(PurchaseClose, &_2Selection::PurchasePopupClose);
    bind(WatchAdToEarnCoins, &_2Selection::ShowWatchAdPopup);
    bind(CloseNotEnoughCoins, &_2Selection::closeNotEnoughCoins);
    bind(ShowAdButton, &_2Selection::showAd);
    bind(CloseWatchAd, &_2Selection::closeWatchAd);
    bind(closeNointernetConnection, &_2Selection::CloseNoInternet);
    showCoins();
}

// One listener form serves the screen's buttons: it keeps the member pointer and a Ref to this
// screen, and does nothing once the screen is gone. A button the scene leaves unset is passed
// over.
void _2Selection::bind(engine::Ref<engine::Button>& button, void (_2Selection::*op)()) {
    if (button) button->addListener([me = engine::Ref<_2Selection>(this), op] {
        if (me) (me.get()->*op)();
    });
}

// The label holds a copy of the balance, so code here that changes the coins has to call this
// afterwards.
void _2Selection::showCoins() {
    if (TotalCoins) TotalCoins->text = std::to_string(Coins::balance());
}

void _2Selection::SelectedLevel(int32_t levelNumber, int32_t levelType, int32_t value) {
    if (SoundManager::instance()) SoundManager::instance()->PlayEffect(SoundManager::instance()->SelectClick);
    if (const Restaurants::Row* restaurant = Restaurants::byNumber(SelectedRestaurant::selectedTable())) {
        // levelNumber counts from 0: 4 is shown as "Level 5", while GameManager receives the 4
        // unchanged.
        const std::string shown = std::to_string(levelNumber + 1);
        GameAnalytics::Report(analyticsScenes::LevelsSelection, analyticsGameEvents::LevelSelectionStart,
                              restaurant->selectionLabel + shown);
        for (size_t i = 0; i < 2 && i < LevelNameText.size(); ++i)
            if (LevelNameText[i]) LevelNameText[i]->text = "Level " + shown;
    }
    // The type is the index of its icon; a type without one shows none. This only switches an icon
    // on, and CloseLevelStartPopup() switches them off.
    if (levelType >= 0 && static_cast<size_t>(levelType) < LevelTargetTypes.size())
        show(LevelTargetTypes[levelType], true);
    if (LevelValue) LevelValue->text = std::to_string(value);
    GameManager::Instance()->SelectedLevel = levelNumber;
    show(LevelStartPopup, true);
}

void _2Selection::LoadNextLevel() {
    SoundManager::ButtonSoundOnCurrent();
    engine::Tweens::stopAll();
    if (const Restaurants::Row* restaurant = Restaurants::byNumber(SelectedRestaurant::selectedTable()))
        SceneRoute::throughLoading(restaurant->gameplay);
}

void _2Selection::CloseLevelStartPopup() {
    SoundManager::ButtonSoundOnCurrent();
    show(LevelStartPopup, false);
    // All icons go off, not just the current one, or the next level chosen could show two target
    // types at once.
    for (auto& icon : LevelTargetTypes) show(icon, false);
}

void _2Selection::ShopOpening() {
    SoundManager::ButtonSoundOnCurrent();
    show(ShopPopup, true);
}

void _2Selection::ShopClosing() {
    SoundManager::ButtonSoundOnCurrent();
    show(ShopPopup, false);
}

void _2Selection::PurchasePopupBuy() {
    // The item was recorded when it was pressed in the shop, so it is looked up and checked again
    // before coins are taken.
    engine::GameObject* entryObject = GameManager::Instance()->SH.get();
    ShopHandling* entry = entryObject ? entryObject->getComponent<ShopHandling>() : nullptr;
    // The pressed entry is gone, or has nothing left to sell.
    if (!entry || !entry->forSale()) {
        SoundManager::NotNowOnCurrent();
        return;
    }
    const int32_t level = entry->upgradeLevel();
    // The price belongs to the level being bought: going from level 1 to 2 costs coinsValue[2].
    // forSale() has made sure that entry exists.
    const int32_t price = entry->coinsValue[level + 1];
    // A balance equal to the price is enough: 50 coins buy an item for 50. When it falls short,
    // the purchase popup stays open beneath the message.
    if (Coins::balance() < price) {
        SoundManager::ButtonSoundOnCurrent();
        show(NotEnoughCoins, true);
        return;
    }
    {
        // Coins spent and the upgrade bought: a game killed in between keeps both or neither.
        const Saved::Group together;
        // The price is widened to 64 bits before the minus sign, so negating it cannot overflow.
        Coins::add(-int64_t{price});
        Saved::write(entry->UpgradePlayerPref, level + 1);
    }
    // Comes after the write, because the item reads its level back from the save to choose its
    // look and stars.
    entry->checkMyUpgrade();
    show(PurchasePopup, false);
    showCoins();
    if (SoundManager::instance() && SoundManager::instance()->UpgradeSound)
        SoundManager::instance()->PlayEffect(SoundManager::instance()->UpgradeSound);
}

void _2Selection::PurchasePopupClose() {
    SoundManager::ButtonSoundOnCurrent();
    show(PurchasePopup, false);
}

void _2Selection::closeNotEnoughCoins() {
    SoundManager::ButtonSoundOnCurrent();
    show(NotEnoughCoins, false);
}

// A second name for the same operation; both are registered, so both can be called by name.
void _2Selection::CloseNotEnoughCoinsPopup() { closeNotEnoughCoins(); }

void _2Selection::ShowWatchAdPopup() {
    SoundManager::ButtonSoundOnCurrent();
    show(WatchAd, true);
}

void _2Selection::closeWatchAd() {
    SoundManager::ButtonSoundOnCurrent();
    // The advert offer is opened from the shortage popup, so closing it closes that one too. The
    // purchase popup is not touched.
    show(NotEnoughCoins, false);
    show(WatchAd, false);
}

void _2Selection::showAd() {
    SoundManager::ButtonSoundOnCurrent();
    // The advert may answer after this screen is gone.
    engine::Engine::get().adverts().showRewarded(
        [me = engine::Ref<_2Selection>(this)] {
            if (me) me->GiveReward();
        },
        [me = engine::Ref<_2Selection>(this)] {
            if (me) me->NoReward();
        });
}

// Runs when showAd()'s first callback fires. The coins are added before the label is refreshed, so
// it shows the new balance, and closing both popups leads back to whatever was open under them.
void _2Selection::GiveReward() {
    Coins::add(kAdvertReward);
    showCoins();
    show(WatchAd, false);
    show(NotEnoughCoins, false);
    GameAnalytics::ReportAd(analyticsScenes::LevelsSelection, analyticsAdsEvents::RewardGiven, "Reward Given");
}

// Grants nothing and leaves the advert and shortage popups open under the message;
// CloseNoInternet() closes all three together.
void _2Selection::NoReward() {
    SoundManager::ButtonSoundOnCurrent();
    show(NoInternetConnection, true);
}

void _2Selection::CloseNoInternet() {
    SoundManager::ButtonSoundOnCurrent();
    show(NotEnoughCoins, false);
    show(WatchAd, false);
    show(NoInternetConnection, false);
}

void _2Selection::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, LevelStartPopup);
    TK_FIELD(v, LevelNameText);
    TK_FIELD(v, LevelTargetTypes);
    TK_FIELD(v, LevelValue);
    TK_FIELD(v, StartLevelButton);
    TK_FIELD(v, CancleLevelButton);
    TK_FIELD(v, OpenShop);
    TK_FIELD(v, OpenShopFromLevelPopup);
    TK_FIELD(v, CloseShop);
    TK_FIELD(v, ShopPopup);
    TK_FIELD(v, TotalCoins);
    TK_FIELD(v, PurchasePopup);
    TK_FIELD(v, Purchase);
    TK_FIELD(v, PurchaseClose);
    TK_FIELD(v, PurchaseCoin);
    TK_FIELD(v, PurchaseNow);
    TK_FIELD(v, PurchaseAfter);
    TK_FIELD(v, NotEnoughCoins);
    TK_FIELD(v, WatchAdToEarnCoins);
    TK_FIELD(v, CloseNotEnoughCoins);
    TK_FIELD(v, WatchAd);
    TK_FIELD(v, ShowAdButton);
    TK_FIELD(v, CloseWatchAd);
    TK_FIELD(v, NoInternetConnection);
    TK_FIELD(v, closeNointernetConnection);
    TK_FIELD(v, YellowStar);
}

}  // namespace tapkitchen
