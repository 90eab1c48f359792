// The loading screen every scene change goes through: the bar fills in about
// three and a third seconds, then the wanted scene loads. Every second pass
// asks for an interstitial when the bar is 40 % full.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"

namespace tapkitchen {

class Loading : public engine::Component {
    TK_COMPONENT(Loading)
public:
    // The run's: they carry the advert pacing from one loading screen to the next.
    static int32_t& SceneToLoad();
    static bool& LoadingAd();     // this pass asks for an interstitial
    static bool& AdsDisplayed();  // this screen's interstitial step has run
    static int32_t& CounterforDisplayAds();

    engine::ObjectRef LoadingText;
    engine::ObjectRef LoadingAdText;
    bool isLoading = false;
    engine::Ref<engine::Image> Bar;

    // The one way into another scene: shows the loading screen, which then loads sceneNumber.
    static void LoadingScene(int sceneNumber);
    // The loading screen on the way back: no interstitial, and the pace is not counted.
    static void GoingBack(int sceneNumber);
    void showAds();
    void LoadNextScene();

    void start() override;
    void update() override;
    void reflect(engine::FieldVisitor& v) override;
    std::string validate() const override;
};

}  // namespace tapkitchen
