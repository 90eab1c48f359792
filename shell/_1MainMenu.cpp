/*
 * Runs the menu screen from its first frame to the moment another scene is asked for. start
 * prepares the device, the adverts and the saved defaults and ties each button to its handler. The
 * handlers share one guard, GameManager's ForUI: opening a popup or pressing play sets it, and the
 * closing handler or the play sequence clears it, so one action holds the screen at a time. start
 * also copies the package name into the run's values, which must happen before RateUs builds its
 * link.
 */
#include "shell/_1MainMenu.h"

#include "core/GameAnalytics.h"
#include "core/GameManager.h"
#include "core/GrownUpCheck.h"
#include "core/Saved.h"
#include "core/SavedKeys.h"
#include "core/SoundManager.h"
#include "core/StoreLinks.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Tweens.h"
#include "platform/World.h"
#include "shell/AdsConsent.h"
#include "shell/Loading.h"

namespace tapkitchen {

namespace {
// The scene number play hands to the loading screen.
constexpr int kRestaurantChoice = 1;
const engine::Vec3 kTitlePlace{0.41f, 1.7f, 0};

// Held by the current world and not in C++ statics. The two public accessors return references
// into it, so do not keep one across a change of world.
struct MenuValues {
    std::string GooglePackageLoc;
    bool isPolicy = false;
};
MenuValues& menuValues() { return engine::World::current().values<MenuValues>(); }
}  // namespace

std::string& _1MainMenu::GooglePackageLoc() { return menuValues().GooglePackageLoc; }
bool& _1MainMenu::isPolicy() { return menuValues().isPolicy; }

// The default package is the build's own; a scene may name another.
_1MainMenu::_1MainMenu() : GooglePackage(engine::Engine::running() ? StoreLinks::setting("GooglePackage") : "") {}

// ForUI is cleared here so that a menu entered with the guard still set accepts presses. The
// consent is read at the moment the adverts are initialized, and the banner is asked for only
// after that.
void _1MainMenu::start() {
    GameAnalytics::Report(analyticsScenes::MainMenu, analyticsGameEvents::EnterInGame, "First Time Enter in Game");
    GooglePackageLoc() = GooglePackage;
    GameManager::Instance()->ForUI = false;
    engine::Engine& e = engine::Engine::get();
    e.device().keepScreenOn(true);
    e.adverts().initialize(AdsConsent::given());
    e.adverts().showBanner();
    e.device().multiTouch(false);
    PlayBtn->addListener([this] { PlayBtnPress(); });
    exitBtn->addListener([this] { ExitBtnPress(); });
    PolicyBtn->addListener([this] { PolicyBtnPress(); });
    PolicyOkBtn->addListener([this] { PolicyOkBtnPress(); });
    RateusBtn->addListener([this] { RateUs(); });
    YesBtn->addListener([this] { YesBtnPress(); });
    NoBtn->addListener([this] { NoBtnPress(); });
    // The callback runs after the slide, when the title may be gone. It therefore holds its own
    // ObjectRef and tests it, and does not reach through this. The animator is switched on only at
    // the end of the slide, so the two do not move the title together from here.
    engine::ObjectRef moved = title;
    engine::Tweens::move(*title.get(), kTitlePlace, 1).setOnComplete([moved] {
        if (!moved) return;
        if (auto* animator = moved->getComponent<engine::Animator>()) animator->setEnabled(true);
    });
    toSetSomePlayerPrefValues();
}

// The back key asks the same question as the exit button. Setting ForUI at once keeps the next
// release from opening the popup again.
void _1MainMenu::update() {
    GameManager& gm = *GameManager::Instance();
    if (!engine::Input::backReleased() || gm.ForUI || isPolicy()) return;
    gm.ForUI = true;
    click();
    ExitPopup->setActive(true);
}

// The guard is set before the sequence starts, so a second tap during its wait returns early and
// cannot ask for a second scene load.
void _1MainMenu::PlayBtnPress() {
    GameManager& gm = *GameManager::Instance();
    if (gm.ForUI) return;
    GameAnalytics::Report(analyticsScenes::MainMenu, analyticsGameEvents::PlayButtonClicked, "MainMenuPlayButton");
    gm.ForUI = true;
    // With no sound manager the press goes on silently.
    if (SoundManager* sounds = SoundManager::instance().get()) sounds->PlayEffect(sounds->LetsPlay);
    startSequence(play());
}

// The wait leaves time for the sound. The guard is then released before the load, so the next
// scene does not inherit it, and the tweens and the banner are stopped before the menu's objects
// go.
engine::Task _1MainMenu::play() {
    co_await engine::wait(1);
    GameManager::Instance()->ForUI = false;
    engine::Tweens::stopAll();
    engine::Engine::get().adverts().hideBanner();
    Loading::LoadingScene(kRestaurantChoice);
}

// RateUs does not look at ForUI, so its button is disabled here while the popup is up.
void _1MainMenu::ExitBtnPress() {
    GameManager& gm = *GameManager::Instance();
    if (gm.ForUI) return;
    gm.ForUI = true;
    ExitPopup->setActive(true);
    RateusBtn->setEnabled(false);
    exitBtn->setEnabled(false);
    click();
}

void _1MainMenu::YesBtnPress() {
    click();
    engine::Engine::get().device().quit();
}

// Undoes ExitBtnPress. After the back key opened the popup the two buttons were never disabled,
// and enabling them again changes nothing.
void _1MainMenu::NoBtnPress() {
    click();
    ExitPopup->setActive(false);
    RateusBtn->setEnabled(true);
    exitBtn->setEnabled(true);
    GameManager::Instance()->ForUI = false;
}

void _1MainMenu::PolicyBtnPress() {
    GameManager& gm = *GameManager::Instance();
    if (gm.ForUI) return;
    gm.ForUI = true;
    click();
    PrivacyPopup->setActive(true);
}

// Does not test ForUI, since PolicyBtnPress has set it by now; this is the step that gives it
// back.
void _1MainMenu::PolicyOkBtnPress() {
    GameManager::Instance()->ForUI = false;
    click();
    PrivacyPopup->setActive(false);
}

void _1MainMenu::RateUs() {
    click();
    GrownUpCheck::thenOpen("market://details?id=" + GooglePackageLoc());
}

void _1MainMenu::VisitWebsite() { click(); }

void _1MainMenu::VisitWebsitePolicy() { click(); }

void _1MainMenu::moreGames() { GrownUpCheck::thenOpen(StoreLinks::setting("PublisherPage")); }

void _1MainMenu::ad() { GrownUpCheck::thenOpen(StoreLinks::setting("OtherGamePage")); }

void _1MainMenu::toSetSomePlayerPrefValues() {
    // Two groups under their own guards: a store from an older build that has
    // only the first still receives the second. Each marker is kept only with
    // the level it opens.
    const Saved::Group together;
    // An unwritten key reads 0. On a fresh store both groups are written; on the next start both
    // markers read 1 and nothing is touched, so later progress is not reset.
    if (Saved::read("IsFirst") == 0) {
        Saved::write("IsFirst", 1);
        Saved::write(SavedKeys::levelKey(1, 1), 1);
    }
    if (Saved::read("IsSecond") == 0) {
        Saved::write("IsSecond", 1);
        Saved::write(SavedKeys::levelKey(2, 1), 1);
    }
}

void _1MainMenu::click() {
    SoundManager::ButtonSoundOnCurrent();
}

void _1MainMenu::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, PlayBtn);
    TK_FIELD(v, exitBtn);
    TK_FIELD(v, PrivacyPopup);
    TK_FIELD(v, PolicyBtn);
    TK_FIELD(v, PolicyOkBtn);
    TK_FIELD(v, RateusBtn);
    TK_FIELD(v, GooglePackage);
    TK_FIELD(v, ExitPopup);
    TK_FIELD(v, YesBtn);
    TK_FIELD(v, NoBtn);
    TK_FIELD(v, title);
}

// Returns the first problem found as text, or an empty string when the component can run. The
// package is compared only while an engine runs, because the settings come from it.
std::string _1MainMenu::validate() const {
    // Every press and the title slide go through these; a missing one would stop the menu cold.
    if (!PlayBtn || !exitBtn || !PolicyBtn || !PolicyOkBtn || !RateusBtn || !YesBtn || !NoBtn)
        return "the main menu needs all its buttons: PlayBtn, exitBtn, PolicyBtn, PolicyOkBtn, RateusBtn, YesBtn, NoBtn";
    if (!PrivacyPopup || !ExitPopup || !title) return "the main menu needs PrivacyPopup, ExitPopup and title";
    // The rate button and every other store link open one page.
    if (engine::Engine::running() && GooglePackage != StoreLinks::setting("GooglePackage"))
        return "GooglePackage \"" + GooglePackage + "\" is not the game's package \"" + StoreLinks::setting("GooglePackage") +
               "\" of settings.json, which the other store links open; leave it out";
    return {};
}

}  // namespace tapkitchen
