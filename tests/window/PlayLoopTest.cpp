// The window's frames without the window: while a full-screen advert covers the
// game, the game stands still and silent and the player's presses and back key go
// to the advert; once it is closed the game goes on where it was. A press on the
// banner's strip never reaches the game, whatever the window's shape. While the
// window is put away (minimised, hidden, another window in front) the game rests,
// time and sound alike, and goes on where it was when the window is back.
#include "app/PlayCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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
#include "platform/SdlWindow.h"
#include "shell/AdsConsent.h"
#include "shell/Loading.h"
#include "shell/_1MainMenu.h"
#include "window/WindowShapes.h"

namespace tapkitchen {
namespace {

using engine::Vec2;
using engine::WindowAdverts;
using engine::WindowEvent;

constexpr float kFrame = 1.0f / 60;

// The game in a window of `width` x `height` pixels, as the window plays it.
class PlayLoopTest : public ::testing::Test {
protected:
    explicit PlayLoopTest(const char* assets, int width = 1280, int height = 720)
        : frame_(width, height), engine_(assets, {&saved_, &adverts_, &analytics_, &device_}) {}
    void SetUp() override {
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
    Vec2 closeButton() const { return adverts_.closeArea().centre(); }

    engine::OffscreenFrame frame_;
    engine::Renderer renderer_{frame_.renderer()};
    doubles::FakeAudioOutput sound_;
    engine::MemorySavedValues saved_;
    WindowAdverts adverts_{renderer_};
    doubles::FakeAnalytics analytics_;
    engine::HeadlessDevice device_;
    engine::Engine engine_;
    PlayLoop loop_{engine_, adverts_, renderer_};
};

// The game's loading screen, on the pass that shows an interstitial.
class LoadingAdvertTest : public PlayLoopTest {
protected:
    LoadingAdvertTest() : PlayLoopTest(TK_ASSETS_DIR) {}
    void SetUp() override {
        PlayLoopTest::SetUp();
        *GameManager::Instance() = GameManager{};
        Loading::CounterforDisplayAds() = 1;
        Loading::LoadingAd() = Loading::AdsDisplayed() = false;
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

    tap(closeButton());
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
    sound_.starts.clear();
    tap(closeButton());
    loop_.advance(kFrame);
    EXPECT_FALSE(sound_.paused);
    ASSERT_FALSE(sound_.starts.empty());
    EXPECT_EQ(sound_.starts.front().clip, "buttonClick") << "the close control clicks as the game's buttons do";
}

// The first kitchen in a window stood upright: the game waits, silent, for the
// phone to be turned.
class UprightTest : public PlayLoopTest {
protected:
    UprightTest() : PlayLoopTest(TK_ASSETS_DIR, 720, 1280) {}
};

TEST_F(UprightTest, TheGameStandsStillAndSilent) {
    SelectedRestaurant::selectedTable() = 1;
    GameManager::Instance()->SelectedLevel = 1;
    engine_.loadSceneNow(*engine_.scene(3));
    const double gameTime = engine::Time::time();
    play(3);
    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_TRUE(sound_.paused);
}

// The second level of the game's first kitchen, running.
class RunningLevelTest : public PlayLoopTest {
protected:
    RunningLevelTest() : PlayLoopTest(TK_ASSETS_DIR) {}
    void SetUp() override {
        PlayLoopTest::SetUp();
        SelectedRestaurant::selectedTable() = 1;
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

// A frame is drawn only when it shows something new: on a still screen, and
// all the while the window is away, the renderer draws nothing at all.
TEST_F(RunningLevelTest, OnlyAFrameThatShowsSomethingNewIsDrawn) {
    EXPECT_TRUE(loop_.draw(false));
    const std::uint64_t drawn = renderer_.drawCalls();
    EXPECT_GT(drawn, 100u);
    EXPECT_FALSE(loop_.draw(false)) << "the same frame again";
    EXPECT_EQ(renderer_.drawCalls(), drawn);

    loop_.handle({WindowEvent::Kind::Away, {}});
    for (int i = 0; i < 120; ++i) {
        loop_.advance(kFrame);
        EXPECT_FALSE(loop_.draw(false));
    }
    EXPECT_EQ(renderer_.drawCalls(), drawn) << "drawn while away";
    // Uncovered, it shows the game as it was.
    EXPECT_TRUE(loop_.draw(true));
    EXPECT_GT(renderer_.drawCalls(), drawn);

    loop_.handle({WindowEvent::Kind::Back, {}});
    const std::string shown = clock();
    while (clock() == shown) loop_.advance(kFrame);
    EXPECT_TRUE(loop_.draw(false)) << "the clock moved";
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
    tap(closeButton());
    ASSERT_FALSE(adverts_.covering());
    play(0.1);
    EXPECT_EQ(clicks(), 1);

    tapAndPlay(playButton());
    EXPECT_EQ(clicks(), 2);
}

// A still screen is drawn once: no frame is drawn until the player does
// something, and a press shows at once.
TEST_F(ButtonUnderAdvertTest, AStillScreenIsDrawnOnceAndAPressDrawsAgain) {
    ASSERT_TRUE(loop_.draw(false));
    const std::uint64_t drawn = renderer_.drawCalls();
    for (int i = 0; i < 60; ++i) {
        loop_.advance(kFrame);
        EXPECT_FALSE(loop_.draw(false)) << "frame " << i;
    }
    EXPECT_EQ(renderer_.drawCalls(), drawn);
    loop_.handle({WindowEvent::Kind::PointerDown, playButton()});
    loop_.advance(kFrame);
    EXPECT_TRUE(loop_.draw(false)) << "the held button sinks";
}

// A click at a window pixel, through the window's pointer and the loop, with a
// frame for the press and one for the release: whether the game heard the press.
bool heardClick(PlayLoop& loop, engine::PointerEvents& pointer, Vec2 windowSize, Vec2 at) {
    SDL_Event click{};
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = static_cast<Sint32>(std::lround(at.x));
    click.button.y = static_cast<Sint32>(std::lround(at.y));
    click.type = SDL_MOUSEBUTTONDOWN;
    loop.handle(*pointer.translate(click, windowSize, windowSize));
    loop.advance(kFrame);
    const bool heard = engine::Input::pointerPressed();
    click.type = SDL_MOUSEBUTTONUP;
    loop.handle(*pointer.translate(click, windowSize, windowSize));
    loop.advance(kFrame);
    return heard;
}

// The main menu of a first run, its consent notice and corner buttons along the
// bottom of the game, with the banner showing, in each shape of window.
class BannerStripTest : public PlayLoopTest, public ::testing::WithParamInterface<windowtest::WindowShape> {
protected:
    BannerStripTest() : PlayLoopTest(TK_ASSETS_DIR, GetParam().width, GetParam().height) {}
    void SetUp() override {
        // An upright window shows the phone turning instead of the game (UprightTest).
        if (GetParam().height > GetParam().width) GTEST_SKIP() << "no game is shown upright";
        PlayLoopTest::SetUp();
        engine_.loadSceneNow(*engine_.scene(Scenes::MainMenu));
        loop_.advance(kFrame);
    }
    bool heard(Vec2 at) { return heardClick(loop_, pointer_, size(), at); }
    Vec2 size() const { return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}; }

    engine::PointerEvents pointer_{renderer_};
};

TEST_P(BannerStripTest, APressOnTheStripReachesNoControlOfTheGame) {
    ASSERT_TRUE(adverts_.bannerVisible());
    ASSERT_TRUE(_1MainMenu::isPolicy());
    // As tall as the banner wherever the window is pressed along it.
    const float strip = WindowAdverts::bannerStrip * std::min(size().x, size().y);
    for (float y : {size().y - 1, size().y - strip / 2, size().y - strip + 1})
        for (float x = 0; x < size().x; x += size().x / 16) {
            SCOPED_TRACE(::testing::Message() << "at " << x << ", " << y);
            EXPECT_FALSE(heard({x, y}));
        }
    EXPECT_TRUE(_1MainMenu::isPolicy()) << "a press on the strip put the notice away";

    const engine::GameObject& ok = engine_.findComponent<AdsConsent>()->PolicyButton->gameObject();
    EXPECT_TRUE(heard(windowtest::toOutput(renderer_, engine::Camera::main()->worldToScreen(ok.position()))))
        << "the notice's button, just above the strip, is the game's";
    EXPECT_FALSE(_1MainMenu::isPolicy());
}

INSTANTIATE_TEST_SUITE_P(Windows, BannerStripTest, windowtest::windowShapes(),
                         [](const auto& info) { return std::string(info.param.name); });

// The main menu with its notice put away, where the back key asks whether to leave.
class BackUnderAdvertTest : public PlayLoopTest {
protected:
    BackUnderAdvertTest() : PlayLoopTest(TK_ASSETS_DIR) {}
    void SetUp() override {
        PlayLoopTest::SetUp();
        saved_.write("PolicyOff", 100);
        engine_.loadSceneNow(*engine_.scene(Scenes::MainMenu));
        play(1);
        ASSERT_FALSE(_1MainMenu::isPolicy());
    }
    void back() {
        loop_.handle({WindowEvent::Kind::BackDown, {}});
        loop_.advance(kFrame);
        loop_.handle({WindowEvent::Kind::BackUp, {}});
        loop_.advance(kFrame);
    }
    bool leaving() const { return engine_.findComponent<_1MainMenu>()->ExitPopup->activeSelf(); }
};

TEST_F(BackUnderAdvertTest, ClosesTheAdvertOnlyOnceItMayBeClosedAndNeverReachesTheGame) {
    adverts_.showInterstitial();
    back();
    EXPECT_TRUE(adverts_.covering()) << "closed before its close control showed";
    play(WindowAdverts::closeShowsAfter);
    ASSERT_TRUE(adverts_.closeVisible());
    back();
    EXPECT_FALSE(adverts_.covering());
    play(0.5);
    EXPECT_FALSE(leaving()) << "the back key reached the game under the advert";

    back();
    EXPECT_TRUE(leaving()) << "with no advert up the back key is the game's";
}

}  // namespace
}  // namespace tapkitchen
