// The window's frames without the window: while a full-screen advert covers the
// game, the game stands still and silent and the player's presses go to the
// advert; once it is closed the game goes on where it was. While the window is
// put away (minimised, hidden, another window in front) the game rests, time
// and sound alike, and goes on where it was when the window is back.
#include "app/PlayCommand.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Scenes.h"
#include "core/SelectedRestaurant.h"
#include "doubles/FakeAnalytics.h"
#include "doubles/FakeAudioOutput.h"
#include "level/LevelHandling.h"
#include "platform/Camera.h"
#include "platform/HeadlessDevice.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/Label.h"
#include "platform/MemorySavedValues.h"
#include "platform/ParticleEffect.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "shell/Loading.h"
#include "support/FreshProcess.h"

namespace tapkitchen {
namespace {

using engine::Vec2;
using engine::WindowAdverts;
using engine::WindowEvent;

constexpr float kFrame = 1.0f / 60;
const Vec2 closeButton{WindowAdverts::closeArea.x + WindowAdverts::closeArea.w / 2,
                       WindowAdverts::closeArea.y + WindowAdverts::closeArea.h / 2};

class PlayLoopTest : public ::testing::Test {
protected:
    explicit PlayLoopTest(const char* assets) : engine_(assets, {&saved_, &adverts_, &analytics_, &device_}) {}
    void SetUp() override {
        freshProcess();
        engine::AudioOutput::setCurrent(&sound_);
    }
    void TearDown() override { engine::AudioOutput::setCurrent(nullptr); }

    void tap(Vec2 at) {
        loop_.handle({WindowEvent::Kind::PointerDown, at});
        loop_.handle({WindowEvent::Kind::PointerUp, at});
    }
    void play(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) loop_.advance(kFrame);
    }

    doubles::FakeAudioOutput sound_;
    engine::MemorySavedValues saved_;
    WindowAdverts adverts_;
    doubles::FakeAnalytics analytics_;
    engine::HeadlessDevice device_;
    engine::Engine engine_;
    PlayLoop loop_{engine_, adverts_};
};

// The game's loading screen, on the pass that shows an interstitial.
class LoadingAdvertTest : public PlayLoopTest {
protected:
    LoadingAdvertTest() : PlayLoopTest(TK_ASSETS_DIR) {}
    void SetUp() override {
        PlayLoopTest::SetUp();
        *GameManager::Instance() = GameManager{};
        Loading::CounterforDisplayAds = 1;
        Loading::LoadingAd = Loading::AdsDisplayed = false;
        engine_.loadSceneNow(*engine_.scene(Scenes::MainMenu));
        Loading::LoadingScene(kLevelSelection);
    }
    // -1 once the loading screen is gone.
    float bar() const {
        const Loading* loading = engine_.findComponent<Loading>();
        return loading ? loading->Bar.get()->fillAmount() : -1;
    }

    static constexpr int kLevelSelection = 2;
};

TEST_F(LoadingAdvertTest, TheGameStandsStillUnderTheAdvertAndGoesOnWhenItIsClosed) {
    for (int i = 0; i < 600 && !adverts_.covering(); ++i) loop_.advance(kFrame);
    ASSERT_TRUE(adverts_.covering()) << "no interstitial came";
    const double gameTime = engine::Time::time();
    const float filled = bar();

    play(10);
    tap({640, 360});
    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_EQ(bar(), filled);
    ASSERT_TRUE(adverts_.closeVisible());

    tap(closeButton);
    EXPECT_FALSE(adverts_.covering());
    loop_.advance(kFrame);
    EXPECT_FALSE(engine::Input::pointerPressed()) << "a press on the advert reached the game";
    EXPECT_GT(bar(), filled);
    for (int i = 0; i < 600 && engine_.currentScene().number != kLevelSelection; ++i) loop_.advance(kFrame);
    EXPECT_EQ(engine_.currentScene().number, kLevelSelection);
}

TEST_F(LoadingAdvertTest, TheGameIsSilentUnderTheAdvertAndHeardAgainWhenItIsClosed) {
    for (int i = 0; i < 600 && !adverts_.covering(); ++i) loop_.advance(kFrame);
    ASSERT_TRUE(adverts_.covering()) << "no interstitial came";
    EXPECT_TRUE(sound_.paused);
    // Coming back to the window does not bring the sound back under the advert.
    loop_.handle({WindowEvent::Kind::Away, {}});
    loop_.handle({WindowEvent::Kind::Back, {}});
    EXPECT_TRUE(sound_.paused);

    play(WindowAdverts::closeShowsAfter);
    tap(closeButton);
    loop_.advance(kFrame);
    EXPECT_FALSE(sound_.paused);
}

// The second level of the game's first kitchen, running.
class RunningLevelTest : public PlayLoopTest {
protected:
    RunningLevelTest() : PlayLoopTest(TK_ASSETS_DIR) {}
    void SetUp() override {
        PlayLoopTest::SetUp();
        SelectedRestaurant::selectedTable = 1;
        GameManager::Instance()->SelectedLevel = 1;
        engine_.loadSceneNow(*engine_.scene(3));
        play(3);
    }
    const std::string& clock() const { return engine_.findComponent<LevelHandling>()->TimerText->text; }
};

TEST_F(RunningLevelTest, WhileTheWindowIsAwayTheLevelClockAndTheSoundStandStill) {
    ASSERT_TRUE(GameManager::Instance()->Timer) << "the level is not running";
    const std::string shown = clock();
    const double gameTime = engine::Time::time();

    loop_.handle({WindowEvent::Kind::Away, {}});
    EXPECT_TRUE(loop_.resting());
    EXPECT_TRUE(sound_.paused);
    play(10);
    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_EQ(clock(), shown);

    loop_.handle({WindowEvent::Kind::Back, {}});
    EXPECT_FALSE(loop_.resting());
    EXPECT_FALSE(sound_.paused);
    play(2);
    EXPECT_NEAR(engine::Time::time(), gameTime + 2, 0.01);
    EXPECT_NE(clock(), shown);
}

// A button of the engine's test scenes, whose click plays Tally's effect once.
class ButtonUnderAdvertTest : public PlayLoopTest {
protected:
    ButtonUnderAdvertTest() : PlayLoopTest(TK_FIXTURES_DIR "/engine") {}
    void SetUp() override {
        PlayLoopTest::SetUp();
        engine_.loadSceneNow(*engine_.scene("Menu"));
        loop_.advance(kFrame);
    }
    Vec2 playButton() const { return engine::Camera::main()->worldToScreen(engine_.find("Back/Play")->position()); }
    int clicks() const { return engine_.find("Tally")->getComponent<engine::ParticleEffect>()->plays; }
    void tapAndPlay(Vec2 at) {
        loop_.handle({WindowEvent::Kind::PointerDown, at});
        loop_.advance(kFrame);
        loop_.handle({WindowEvent::Kind::PointerUp, at});
        loop_.advance(kFrame);
    }
};

TEST_F(ButtonUnderAdvertTest, APressReachesTheButtonOnlyWhenNoAdvertCoversIt) {
    tapAndPlay(playButton());
    EXPECT_EQ(clicks(), 1);

    adverts_.showInterstitial();
    tapAndPlay(playButton());
    play(WindowAdverts::closeShowsAfter);
    tap(closeButton);
    ASSERT_FALSE(adverts_.covering());
    play(0.1);
    EXPECT_EQ(clicks(), 1);

    tapAndPlay(playButton());
    EXPECT_EQ(clicks(), 2);
}

}  // namespace
}  // namespace tapkitchen
