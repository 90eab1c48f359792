// The level selection screen of a restaurant, on the main camera: the level
// start popup filled by a level button, the start of the chosen level, the
// shop and its purchase, and the rewarded advert offered when coins run short.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Label.h"
#include "platform/Ref.h"

namespace tapkitchen {

class _2Selection : public engine::Component {
    TK_COMPONENT(_2Selection)
public:
    engine::ObjectRef LevelStartPopup;
    std::vector<engine::Ref<engine::Label>> LevelNameText;
    std::vector<engine::ObjectRef> LevelTargetTypes;
    engine::Ref<engine::Label> LevelValue;
    engine::Ref<engine::Button> StartLevelButton;
    engine::Ref<engine::Button> CancleLevelButton;
    engine::Ref<engine::Button> OpenShop;
    engine::Ref<engine::Button> OpenShopFromLevelPopup;
    engine::Ref<engine::Button> CloseShop;
    engine::ObjectRef ShopPopup;
    engine::Ref<engine::Label> TotalCoins;
    engine::ObjectRef PurchasePopup;
    engine::Ref<engine::Button> Purchase;
    engine::Ref<engine::Button> PurchaseClose;
    engine::Ref<engine::Label> PurchaseCoin;
    // Where the purchase popup shows the item's look now and after the upgrade.
    engine::ObjectRef PurchaseNow;
    engine::ObjectRef PurchaseAfter;
    engine::ObjectRef NotEnoughCoins;
    engine::Ref<engine::Button> WatchAdToEarnCoins;
    engine::Ref<engine::Button> CloseNotEnoughCoins;
    engine::ObjectRef WatchAd;
    engine::Ref<engine::Button> ShowAdButton;
    engine::Ref<engine::Button> CloseWatchAd;
    engine::ObjectRef NoInternetConnection;
    engine::Ref<engine::Button> closeNointernetConnection;
    engine::Picture YellowStar;

    void SelectedLevel(int32_t levelNumber, int32_t levelType, int32_t value);
    void LoadNextLevel();
    void CloseLevelStartPopup();
    void ShopOpening();
    void ShopClosing();
    void PurchasePopupBuy();
    void PurchasePopupClose();
    void closeNotEnoughCoins();
    void CloseNotEnoughCoinsPopup();
    void ShowWatchAdPopup();
    void closeWatchAd();
    void showAd();
    void GiveReward();
    void NoReward();
    void CloseNoInternet();

    void start() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    void bind(engine::Ref<engine::Button>& button, void (_2Selection::*op)());
    void showCoins();
};

}  // namespace tapkitchen
