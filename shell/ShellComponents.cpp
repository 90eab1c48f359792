// The shell's table of contents: the menus' and popups' components with the
// operations that buttons, delayed calls and scripted runs may call by name,
// their whole-run values (kept in the world) that scripted runs dump and set as "Class.field",
// and the loading screen put in the way of every scene change. Below, the whole
// game's list: every layer's, from the engine up.
#include "shell/ShellComponents.h"

#include "core/CoreComponents.h"
#include "core/SceneRoute.h"
#include "level/LevelComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/PlatformComponents.h"
#include "platform/StaticFields.h"
#include "progression/ProgressionComponents.h"
#include "shell/AdsConsent.h"
#include "shell/BlinkEffect.h"
#include "shell/ExitPopUp.h"
#include "shell/FlipImage.h"
#include "shell/Loading.h"
#include "shell/RateUsScript.h"
#include "shell/SceneButton.h"
#include "shell/SettingPopup.h"
#include "shell/_1MainMenu.h"
#include "shell/_3GamePlay.h"
#include "shell/libadMediation.h"
#include "tutorial/TutorialComponents.h"

namespace tapkitchen {

// Each op pairs a plain string with a method pointer. The compiler checks the pointer but not the
// string, so renaming a method here must keep the old string, or every scene button and script
// that uses it must change too.
void registerShellComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::add<AdsConsent>().op("ButtonTapped", &AdsConsent::ButtonTapped);
    // Without an op the type is still registered, but this list offers none of its methods to be
    // called by name.
    ComponentRegistry::add<BlinkEffect>();
    ComponentRegistry::add<ExitPopUp>().op("YesButton", &ExitPopUp::YesButton).op("NoButton", &ExitPopUp::NoButton);
    ComponentRegistry::add<FlipImage>();
    ComponentRegistry::add<Loading>();
    ComponentRegistry::add<RateUsScript>()
        .op("ShowRateUsPopUp", &RateUsScript::ShowRateUsPopUp)
        .op("rateUsButton", &RateUsScript::rateUsButton)
        .op("WillRateUsLaterButton", &RateUsScript::WillRateUsLaterButton)
        .op("HideRateUs", &RateUsScript::HideRateUs);
    ComponentRegistry::add<SceneButton>().op("Go", &SceneButton::Go);
    ComponentRegistry::add<SettingPopup>()
        .op("settingPanelOpen", &SettingPopup::settingPanelOpen)
        .op("settingPanelClose", &SettingPopup::settingPanelClose)
        .op("MusicBtn", &SettingPopup::MusicBtn)
        .op("VolumeBtn", &SettingPopup::VolumeBtn)
        .op("VibrationBtn", &SettingPopup::VibrationBtn)
        .op("HintBtn", &SettingPopup::HintBtn)
        .op("HomeBtn", &SettingPopup::HomeBtn)
        .op("waitingforSound", &SettingPopup::waitingforSound);
    ComponentRegistry::add<_1MainMenu>()
        .op("PlayBtnPress", &_1MainMenu::PlayBtnPress)
        .op("ExitBtnPress", &_1MainMenu::ExitBtnPress)
        .op("YesBtnPress", &_1MainMenu::YesBtnPress)
        .op("NoBtnPress", &_1MainMenu::NoBtnPress)
        .op("PolicyBtnPress", &_1MainMenu::PolicyBtnPress)
        .op("PolicyOkBtnPress", &_1MainMenu::PolicyOkBtnPress)
        .op("RateUs", &_1MainMenu::RateUs)
        .op("VisitWebsite", &_1MainMenu::VisitWebsite)
        .op("VisitWebsitePolicy", &_1MainMenu::VisitWebsitePolicy)
        .op("moreGames", &_1MainMenu::moreGames)
        .op("ad", &_1MainMenu::ad)
        .op("toSetSomePlayerPrefValues", &_1MainMenu::toSetSomePlayerPrefValues);
    ComponentRegistry::add<_3GamePlay>();
    ComponentRegistry::add<libadMediation>();

    // The accessors return references, so one visitor serves both for dumping and for setting,
    // here under "_1MainMenu.isPolicy" and the like. They run inside the lambda, so the world is
    // looked up at each visit and not at registration, when there may be no world yet.
    engine::StaticFields::add("_1MainMenu", [](engine::FieldVisitor& v) {
        engine::field(v, "GooglePackageLoc", _1MainMenu::GooglePackageLoc());
        engine::field(v, "isPolicy", _1MainMenu::isPolicy());
    });
    // The group name and the field names are strings too: a script that sets "Loading.SceneToLoad"
    // depends on both spellings.
    engine::StaticFields::add("Loading", [](engine::FieldVisitor& v) {
        engine::field(v, "SceneToLoad", Loading::SceneToLoad());
        engine::field(v, "LoadingAd", Loading::LoadingAd());
        engine::field(v, "AdsDisplayed", Loading::AdsDisplayed());
        engine::field(v, "CounterforDisplayAds", Loading::CounterforDisplayAds());
    });
    engine::StaticFields::add("RateUsScript", [](engine::FieldVisitor& v) {
        engine::field(v, "iterationCounter", RateUsScript::iterationCounter());
    });

    // The layers below may not include the shell, so they cannot name Loading themselves. The
    // shell hands its loading screen down as a function instead: a request for scene 3 with
    // counted true becomes Loading::LoadingScene(3), and with counted false Loading::GoingBack(3).
    // Until this has run, the route has no loading screen from here.
    SceneRoute::install([](int sceneNumber, bool counted) {
        if (counted) Loading::LoadingScene(sceneNumber);
        else Loading::GoingBack(sceneNumber);
    });
}

// The calls follow the direction of the layers, so a list may rely on those registered before it.
// A new layer needs its own call here, placed after the layers it builds on.
void registerGame() {
    engine::registerPlatformComponents();
    registerCoreComponents();
    registerLevelComponents();
    registerTutorialComponents();
    registerProgressionComponents();
    registerShellComponents();
}

}  // namespace tapkitchen
