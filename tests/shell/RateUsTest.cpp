// The counter-based rate-us prompt over several starts of its scene in one
// process: when it comes up, what the later and rate buttons do, and that it
// stays away once rated or without network.
#include "shell/RateUsScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameManager.h"
#include "doubles/FakeAdverts.h"
#include "doubles/FakeAnalytics.h"
#include "doubles/FakeDevice.h"
#include "platform/AudioListener.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/MemorySavedValues.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "support/FreshProcess.h"
#include "support/GrownUp.h"
#include "support/Press.h"

namespace tapkitchen {
namespace {

constexpr float kDt = 0.02f;
constexpr int kPrompt = 6;
constexpr int kFadeFrames = 30;  // a little over the half-second fade

class RateUsTest : public ::testing::Test {
protected:
    void SetUp() override {
        freshProcess();
        engine::AudioListener::setVolume(1);
        engine_ = std::make_unique<engine::Engine>(TK_FIXTURES_DIR "/settings",
                                                   engine::Services{&saved_, &adverts_, &analytics_, &device_});
    }
    void TearDown() override {
        engine_.reset();
        engine::Time::setTimeScale(1);
        engine::AudioListener::setVolume(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(kDt);
    }
    // One more start of the prompt's scene, played until any fade is over.
    void startScene() {
        engine_->loadSceneNow(*engine_->scene(kPrompt));
        frames(kFadeFrames);
    }
    void press(const std::string& path) { pressObject(*engine_, path, kDt); }
    bool promptShown() const { return engine_->find("Front/RatePanel")->activeSelf(); }
    // Starts until the prompt shows, at most `limit`; 0 when it never did.
    int startsUntilShown(int limit) {
        for (int n = 1; n <= limit; ++n) {
            startScene();
            if (promptShown()) return n;
        }
        return 0;
    }

    engine::MemorySavedValues saved_;
    doubles::FakeAdverts adverts_;
    doubles::FakeAnalytics analytics_;
    doubles::FakeDevice device_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(RateUsTest, ThirdStartFadesInThenPausesAndMutes) {
    startScene();
    startScene();
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(RateUsScript::iterationCounter, 0);

    engine_->loadSceneNow(*engine_->scene(kPrompt));
    frames(5);
    const engine::Image& black = *engine_->find("Front/Black")->getComponent<engine::Image>();
    EXPECT_TRUE(GameManager::Instance()->ForUI) << "paused from the first moment of the fade";
    EXPECT_TRUE(black.raycastTarget);
    EXPECT_FALSE(promptShown()) << "the panel waits for the fade";
    EXPECT_EQ(engine::Time::timeScale(), 1);

    frames(kFadeFrames);
    EXPECT_TRUE(promptShown());
    EXPECT_FLOAT_EQ(black.color.a, 0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(engine::AudioListener::volume(), 0);
}

TEST_F(RateUsTest, LaterButtonResumesAndAsksAgainOnTheThirdStartAfter) {
    ASSERT_EQ(startsUntilShown(3), 3);
    press("Front/RatePanel/Later");
    EXPECT_FALSE(promptShown());
    EXPECT_FALSE(GameManager::Instance()->ForUI);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_FALSE(engine_->find("Front/Black")->getComponent<engine::Image>()->raycastTarget);
    EXPECT_EQ(RateUsScript::iterationCounter, 2);
    EXPECT_EQ(startsUntilShown(3), 3);
}

TEST_F(RateUsTest, RatedOpensTheStorePageAndNeverAsksAgain) {
    ASSERT_EQ(startsUntilShown(3), 3);
    press("Front/RatePanel/Rate");
    EXPECT_TRUE(device_.calls.empty()) << "a grown-up opens the page";
    EXPECT_EQ(saved_.read("IsWeRated"), 0);
    answerGrownUpCheck(*engine_, kDt);
    EXPECT_EQ(saved_.read("IsWeRated"), 1);
    EXPECT_EQ(device_.calls, (std::vector<doubles::FakeDevice::Call>{
                                 {"openURL", "https://play.google.com/store/apps/details?id=com.tapkitchen.settingstest"}}));
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_EQ(startsUntilShown(6), 0);
    EXPECT_EQ(RateUsScript::iterationCounter, 0);
    EXPECT_FALSE(GameManager::Instance()->ForUI);
}

TEST_F(RateUsTest, WithoutNetworkItTriesAgainOnTheNextStart) {
    device_.network = false;
    EXPECT_EQ(startsUntilShown(4), 0);
    EXPECT_EQ(RateUsScript::iterationCounter, 0) << "the counter is not restarted";
    EXPECT_FALSE(GameManager::Instance()->ForUI);
    device_.network = true;
    EXPECT_EQ(startsUntilShown(1), 1);
}

TEST_F(RateUsTest, APromptShownByAControlLeavesTheCounterAlone) {
    engine_->loadSceneNow(*engine_->scene(kPrompt));
    engine_->findComponent<RateUsScript>()->isCounterBased = false;
    frames(3);
    EXPECT_EQ(RateUsScript::iterationCounter, 2);
    RateUsScript::instance->ShowRateUsPopUp();
    frames(kFadeFrames);
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(RateUsScript::iterationCounter, 2);
}

}  // namespace
}  // namespace tapkitchen
