// The kitchen's table of contents: its components with the operations that
// buttons, delayed calls and scripted runs may call by name.
#include "level/LevelComponents.h"

#include "level/CoinFlight.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "level/OrderHandler.h"
#include "level/TappingObject.h"
#include "platform/ComponentRegistry.h"

namespace tapkitchen {

// Each add makes a component type known to the registry, and each chained op ties a text name to a
// member function. The text is a separate literal, so renaming a method in C++ leaves the old name
// in force for callers by name until the string is changed too.
void registerLevelComponents() {
    using engine::ComponentRegistry;
    // CoinFlight, like OrderHandler below, is registered without operations, so this table offers
    // no name to call on either of them.
    ComponentRegistry::add<CoinFlight>();
    ComponentRegistry::add<Customer>()
        .op("onObjectGenerated", &Customer::onObjectGenerated)
        .op("completeMyOrder", &Customer::completeMyOrder);
    ComponentRegistry::add<LevelHandling>()
        .op("OrderCompleting", &LevelHandling::OrderCompleting)
        .op("checkForLevelCompletion", &LevelHandling::checkForLevelCompletion)
        .op("TakeMeHome", &LevelHandling::TakeMeHome)
        .op("RateMe", &LevelHandling::RateMe)
        .op("TakeMeToSelection", &LevelHandling::TakeMeToSelection)
        .op("RetryThisLevel", &LevelHandling::RetryThisLevel);
    ComponentRegistry::add<OrderHandler>();
    ComponentRegistry::add<TappingObject>()
        .op("UnlockMe", &TappingObject::UnlockMe)
        .op("UpgradeCheck", &TappingObject::UpgradeCheck)
        .op("SetTimerOn", &TappingObject::SetTimerOn)
        .op("QuickCook", &TappingObject::QuickCook)
        .op("ResetMeOnTap", &TappingObject::ResetMeOnTap)
        .op("setMyOrderType", &TappingObject::setMyOrderType);
}

}  // namespace tapkitchen
