// The counter-based rate-us prompt over several starts of its scene in one
// process: when it comes up, what the later and rate buttons do, and that it
// stays away once rated or without network.
#include "shell/RateUsScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameManager.h"
#include "platform/AudioListener.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "support/GameFixture.h"
#include "support/GrownUp.h"

namespace tapkitchen {
namespace {

// Number of the fixture scene that holds the rate-us prompt. The tests load it again and again to
// stand for new starts.
constexpr int kPrompt = 6;
constexpr int kFadeFrames = 30;  // a little over the half-second fade

// The expected numbers in these tests follow a countdown that stands at 2 when a test begins. A
// start finding 2 leaves 1, the next leaves 0, and the one that finds 0 brings up the prompt.
class RateUsTest : public GameFixture<> {
protected:
    RateUsTest() : GameFixture(TK_FIXTURES_DIR "/settings") {}

    // One more start of the prompt's scene, played until any fade is over.
    void startScene() {
        load(kPrompt);
        frames(kFadeFrames);
    }
    // Reads the panel's own active flag. The lookup result is dereferenced, so the prompt's scene
    // must be loaded first.
    bool promptShown() const { return world().find("Front/RatePanel")->activeSelf(); }
    // Starts until the prompt shows, at most `limit`; 0 when it never did.
    int startsUntilShown(int limit) {
        // Stops at the first start that shows the prompt and leaves that scene loaded, so a test
        // can press its buttons next. With the counter at 2, starts 1 and 2 only count down and
        // the result is 3.
        for (int n = 1; n <= limit; ++n) {
            startScene();
            if (promptShown()) return n;
        }
        return 0;
    }

};

TEST_F(RateUsTest, ThirdStartFadesInThenPausesAndMutes) {
    startScene();
    startScene();
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(RateUsScript::iterationCounter(), 0);

    // Loaded directly, because startScene() would play the whole fade and hide the state in its
    // first frames.
    world().loadSceneNow(*world().scene(kPrompt));
    frames(5);
    const engine::Image& black = *world().find("Front/Black")->getComponent<engine::Image>();
    EXPECT_TRUE(GameManager::Instance()->ForUI) << "paused from the first moment of the fade";
    EXPECT_TRUE(black.raycastTarget);
    EXPECT_FALSE(promptShown()) << "the panel waits for the fade";
    // The clock still runs during the fade. Until it stops together with the panel's appearance,
    // ForUI alone marks the game as paused.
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
    EXPECT_FALSE(world().find("Front/Black")->getComponent<engine::Image>()->raycastTarget);
    // Back at 2, so the next two starts count down to 0 and the third one asks again.
    EXPECT_EQ(RateUsScript::iterationCounter(), 2);
    EXPECT_EQ(startsUntilShown(3), 3);
}

TEST_F(RateUsTest, RatedOpensTheStorePageAndNeverAsksAgain) {
    ASSERT_EQ(startsUntilShown(3), 3);
    press("Front/RatePanel/Rate");
    EXPECT_TRUE(device.calls.empty()) << "a grown-up opens the page";
    // Pressing Rate has no lasting effect by itself: both the saved mark and the store page wait
    // for the grown-up check to be answered.
    EXPECT_EQ(saved.read("IsWeRated"), 0);
    answerGrownUpCheck(world(), kDt);
    EXPECT_EQ(saved.read("IsWeRated"), 1);
    EXPECT_EQ(device.calls, (std::vector<doubles::FakeDevice::Call>{
                                 {"openURL", "https://play.google.com/store/apps/details?id=com.tapkitchen.settingstest"}}));
    EXPECT_FALSE(promptShown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
    // Six starts cover two full rounds of three, so a prompt that was merely postponed by one
    // round would be caught here.
    EXPECT_EQ(startsUntilShown(6), 0);
    EXPECT_EQ(RateUsScript::iterationCounter(), 0);
    EXPECT_FALSE(GameManager::Instance()->ForUI);
}

TEST_F(RateUsTest, WithoutNetworkItTriesAgainOnTheNextStart) {
    device.network = false;
    // The third and fourth starts both find the counter at 0 and would show the prompt if there
    // were a network.
    EXPECT_EQ(startsUntilShown(4), 0);
    EXPECT_EQ(RateUsScript::iterationCounter(), 0) << "the counter is not restarted";
    EXPECT_FALSE(GameManager::Instance()->ForUI);
    device.network = true;
    // The counter still stands at 0, so the first start with a network shows the prompt without a
    // new countdown.
    EXPECT_EQ(startsUntilShown(1), 1);
}

TEST_F(RateUsTest, APromptShownByAControlLeavesTheCounterAlone) {
    world().loadSceneNow(*world().scene(kPrompt));
    // Has to be set between the load and the first frame. Once the script has started with the
    // flag on, the counter would already have dropped to 1.
    world().findComponent<RateUsScript>()->isCounterBased = false;
    frames(3);
    EXPECT_EQ(RateUsScript::iterationCounter(), 2);
    RateUsScript::instance()->ShowRateUsPopUp();
    frames(kFadeFrames);
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(RateUsScript::iterationCounter(), 2);
}

}  // namespace
}  // namespace tapkitchen
