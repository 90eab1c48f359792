// The table of contents of the level choice, the shop and the locks: their
// components with the operations that buttons, delayed calls and scripted runs
// may call by name.
#include "progression/ProgressionComponents.h"

#include "platform/ComponentRegistry.h"
#include "progression/LevelButtonLayout.h"
#include "progression/LevelPages.h"
#include "progression/LevelUnlocking.h"
#include "progression/LockingLevel.h"
#include "progression/RestaurantSelectionManager.h"
#include "progression/ShopHandling.h"
#include "progression/_2Selection.h"

namespace tapkitchen {

// An op() ties a text name to a member function. Several of these names also stand as plain
// strings in the code that calls them, so renaming one here without its callers still compiles and
// fails only when the call is made.
void registerProgressionComponents() {
    using engine::ComponentRegistry;
    // No operations: the layout does its work in awake().
    ComponentRegistry::add<LevelButtonLayout>();
    ComponentRegistry::add<LevelPages>()
        .op("NextPage", &LevelPages::NextPage)
        .op("PreviousPage", &LevelPages::PreviousPage);
    // update() already runs OnLock() each frame; an extra call by name repeats the same settings
    // and does no harm.
    ComponentRegistry::add<LevelUnlocking>().op("OnLock", &LevelUnlocking::OnLock);
    // LockingLevel itself schedules "PopupGetFalse" by name after an unlock, and LevelButtonLayout
    // attaches "LockingLevel.OnBtnCross" to the gift popup's close buttons, so these two names
    // must match those strings.
    ComponentRegistry::add<LockingLevel>()
        .op("OnButtonPress", &LockingLevel::OnButtonPress)
        .op("OnBtnClick1", &LockingLevel::OnBtnClick1)
        .op("OnBtnClick2", &LockingLevel::OnBtnClick2)
        .op("OnBtnClick3", &LockingLevel::OnBtnClick3)
        .op("OnBtnClick4", &LockingLevel::OnBtnClick4)
        .op("OnBtnClick5", &LockingLevel::OnBtnClick5)
        .op("OnBtnClick6", &LockingLevel::OnBtnClick6)
        .op("OnBtnClick7", &LockingLevel::OnBtnClick7)
        .op("OnBtnClick8", &LockingLevel::OnBtnClick8)
        .op("PopupGetFalse", &LockingLevel::PopupGetFalse)
        .op("OnBtnCross", &LockingLevel::OnBtnCross);
    // The press operations take no argument, so each restaurant needs one of its own, which passes
    // a fixed number to choose().
    ComponentRegistry::add<RestaurantSelectionManager>()
        .op("BreakFastPressed", &RestaurantSelectionManager::BreakFastPressed)
        .op("DinnerPressed", &RestaurantSelectionManager::DinnerPressed)
        .op("DonutPressed", &RestaurantSelectionManager::DonutPressed)
        .op("prownsPressed", &RestaurantSelectionManager::prownsPressed)
        .op("hotdogPressed", &RestaurantSelectionManager::hotdogPressed)
        .op("FishPressed", &RestaurantSelectionManager::FishPressed)
        .op("broastPressed", &RestaurantSelectionManager::broastPressed)
        .op("BBQPressed", &RestaurantSelectionManager::BBQPressed)
        .op("EmptyPressed", &RestaurantSelectionManager::EmptyPressed)
        .op("testPressed", &RestaurantSelectionManager::testPressed)
        .op("homePressed", &RestaurantSelectionManager::homePressed);
    // checkMyUpgrade redraws from the saved level and charges nothing, so it can be called again
    // after the level changes.
    ComponentRegistry::add<ShopHandling>()
        .op("myAction", &ShopHandling::myAction)
        .op("checkMyUpgrade", &ShopHandling::checkMyUpgrade);
    // SelectedLevel is the one operation here with parameters. LockingLevel::OnButtonPress()
    // passes them as a JSON array of number, target type and value, so a change to their order or
    // count has to be made in both places.
    ComponentRegistry::add<_2Selection>()
        .op("SelectedLevel", &_2Selection::SelectedLevel)
        .op("LoadNextLevel", &_2Selection::LoadNextLevel)
        .op("CloseLevelStartPopup", &_2Selection::CloseLevelStartPopup)
        .op("ShopOpening", &_2Selection::ShopOpening)
        .op("ShopClosing", &_2Selection::ShopClosing)
        .op("PurchasePopupBuy", &_2Selection::PurchasePopupBuy)
        .op("PurchasePopupClose", &_2Selection::PurchasePopupClose)
        .op("closeNotEnoughCoins", &_2Selection::closeNotEnoughCoins)
        .op("CloseNotEnoughCoinsPopup", &_2Selection::CloseNotEnoughCoinsPopup)
        .op("ShowWatchAdPopup", &_2Selection::ShowWatchAdPopup)
        .op("closeWatchAd", &_2Selection::closeWatchAd)
        .op("showAd", &_2Selection::showAd)
        .op("GiveReward", &_2Selection::GiveReward)
        .op("NoReward", &_2Selection::NoReward)
        .op("CloseNoInternet", &_2Selection::CloseNoInternet);
}

}  // namespace tapkitchen
