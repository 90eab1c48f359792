/*
 * Carries the wanted scene number and the advert decision to the loading screen through values
 * kept in the current world, not in the component. LoadingScene() or GoingBack() stores them and
 * loads the loading scene. There start() picks a caption and sets isLoading, and update() fills
 * the bar, runs the advert step once and hands over to LoadNextScene().
 */
#include "shell/Loading.h"

#include <string>

#include "core/GameAnalytics.h"
#include "core/GameManager.h"
#include "core/Scenes.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "platform/World.h"

namespace tapkitchen {

namespace {
constexpr float kFillPerSecond = 0.3f;
// From an empty bar this is reached after about 0.4 / 0.3 = 1.3 seconds.
constexpr float kAdvertAt = 0.4f;

struct Pacing {
    int32_t SceneToLoad = 0;
    bool LoadingAd = false;
    bool AdsDisplayed = false;
    int32_t CounterforDisplayAds = 0;
};
Pacing& pacing() { return engine::World::current().values<Pacing>(); }
}  // namespace

int32_t& Loading::SceneToLoad() { return pacing().SceneToLoad; }
bool& Loading::LoadingAd() { return pacing().LoadingAd; }
bool& Loading::AdsDisplayed() { return pacing().AdsDisplayed; }
int32_t& Loading::CounterforDisplayAds() { return pacing().CounterforDisplayAds; }

void Loading::LoadingScene(int sceneNumber) {
    SceneToLoad() = sceneNumber;
    engine::Engine::get().loadScene(std::string(Scenes::LoadingScene));
    ++CounterforDisplayAds();
    // The count goes 1, 2 and back to 0: the first pass asks for no interstitial, the second does,
    // the third counts 1 again.
    if (CounterforDisplayAds() == 2) {
        CounterforDisplayAds() = 0;
        LoadingAd() = true;
    } else {
        LoadingAd() = false;
    }
}

void Loading::GoingBack(int sceneNumber) {
    SceneToLoad() = sceneNumber;
    engine::Engine::get().loadScene(std::string(Scenes::LoadingScene));
    LoadingAd() = false;
}

void Loading::start() {
    engine::Engine& e = engine::Engine::get();
    e.adverts().showBanner();
    if (e.device().networkReachable() && LoadingAd()) LoadingAdText->setActive(true);
    else LoadingText->setActive(true);
    // The flag outlives the screen, so without this reset the next loading screen would find it
    // true and skip its advert step.
    AdsDisplayed() = false;
    isLoading = true;
}

void Loading::update() {
    if (!isLoading) return;
    engine::Image& bar = *Bar.get();
    if (bar.fillAmount() >= 1) return;
    bar.setFillAmount(bar.fillAmount() + engine::Time::deltaTime() * kFillPerSecond);
    // A long frame may take the bar past 40 % and to the end at once: both steps run.
    if (bar.fillAmount() >= kAdvertAt && !AdsDisplayed()) {
        AdsDisplayed() = true;
        showAds();
    }
    // Relies on setFillAmount holding the fill at 1: 0.95 plus the 0.06 of a 0.2 second frame has
    // to end as 1, not 1.01, for the next scene to load.
    if (bar.fillAmount() == 1) {
        isLoading = false;
        LoadNextScene();
    }
}

void Loading::showAds() {
    if (!LoadingAd()) return;
    // Asked for even without network: the advert service skips one that is not ready.
    engine::Engine::get().adverts().showInterstitial();
    GameAnalytics::ReportAd(analyticsScenes::Loading, analyticsAdsEvents::Interstitial);
}

void Loading::LoadNextScene() {
    GameAnalytics::ReportAd(analyticsScenes::Loading, analyticsAdsEvents::Banner);
    engine::Tweens::stopAll();
    // Buttons that check ForUI ignore taps while it is true, so it is released before the new
    // scene opens.
    GameManager::Instance()->ForUI = false;
    engine::Engine::get().loadScene(SceneToLoad());
}

void Loading::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, LoadingText);
    TK_FIELD(v, LoadingAdText);
    TK_FIELD(v, isLoading);
    TK_FIELD(v, Bar);
}

std::string Loading::validate() const {
    // Without them the screen would stand still and never lead on.
    if (!Bar) return "the loading screen needs its Bar image";
    if (!LoadingText || !LoadingAdText) return "the loading screen needs both captions, LoadingText and LoadingAdText";
    return {};
}

}  // namespace tapkitchen
