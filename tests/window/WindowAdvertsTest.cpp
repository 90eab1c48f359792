// The adverts shown in the window keep the advertising service's promises: a
// rewarded video pays once when it has run to the end and nothing when closed
// early, a missing one fails at once, and the banner shows only when one is
// ready. The clock is the window's frame time, the presses are the player's.
#include "platform/WindowAdverts.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/Journal.h"
#include "platform/LocalAdverts.h"
#include "platform/Time.h"

namespace {

using engine::Vec2;
using engine::WindowAdverts;

const Vec2 closeButton{WindowAdverts::closeArea.x + WindowAdverts::closeArea.w / 2,
                       WindowAdverts::closeArea.y + WindowAdverts::closeArea.h / 2};
const Vec2 middle{640, 360};

class WindowAdvertsTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::Time::reset();
        engine::Journal::clear();
    }
    // The window's frames, 1/60 s each.
    void watch(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) adverts.advance(1.0 / 60);
    }
    void press(Vec2 at) {
        adverts.pointerDown(at);
        adverts.pointerUp(at);
    }
    void ready(WindowAdverts::Readiness readiness) { adverts = WindowAdverts(readiness); }
    void showVideo() {
        adverts.showRewarded([this] { ++successes; }, [this] { ++failures; });
    }

    WindowAdverts adverts;
    int successes = 0, failures = 0;
};

TEST_F(WindowAdvertsTest, AVideoWatchedToTheEndPaysOnce) {
    showVideo();
    ASSERT_TRUE(adverts.covering());
    watch(WindowAdverts::videoLength - 0.1);
    adverts.pump();
    EXPECT_EQ(successes, 0) << "paid before the end of the video";
    watch(0.2);
    press(closeButton);
    EXPECT_FALSE(adverts.covering());
    adverts.pump();
    adverts.pump();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(WindowAdvertsTest, AVideoClosedEarlyPaysNothingAndDoesNotFail) {
    showVideo();
    watch(WindowAdverts::videoLength / 2);
    press(closeButton);
    EXPECT_FALSE(adverts.covering());
    watch(WindowAdverts::videoLength);
    adverts.pump();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 0);
}

TEST_F(WindowAdvertsTest, NoVideoReadyFailsAtOnce) {
    ready({.rewarded = false});
    showVideo();
    EXPECT_EQ(failures, 1) << "the failure comes inside the call, before any frame";
    EXPECT_FALSE(adverts.covering());
    adverts.pump();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
}

TEST_F(WindowAdvertsTest, TheBannerShowsOnlyWhenOneIsReady) {
    ready({.banner = false});
    adverts.showBanner();
    EXPECT_FALSE(adverts.bannerVisible());
    ready({});
    adverts.showBanner();
    EXPECT_TRUE(adverts.bannerVisible());
    adverts.hideBanner();
    EXPECT_FALSE(adverts.bannerVisible());
}

TEST_F(WindowAdvertsTest, AnInterstitialCanBeClosedWithinFiveSeconds) {
    adverts.showInterstitial();
    ASSERT_TRUE(adverts.covering());
    EXPECT_FALSE(adverts.closeVisible());
    press(closeButton);
    EXPECT_TRUE(adverts.covering()) << "closed before its close button showed";
    watch(5);
    EXPECT_TRUE(adverts.closeVisible());
    press(middle);
    EXPECT_TRUE(adverts.covering()) << "a press beside the close button closed it";
    press(closeButton);
    EXPECT_FALSE(adverts.covering());
}

TEST_F(WindowAdvertsTest, NoInterstitialReadyShowsNothing) {
    ready({.interstitial = false});
    adverts.showInterstitial();
    EXPECT_FALSE(adverts.covering());
}

TEST_F(WindowAdvertsTest, ClosingTakesAPressAndAReleaseOnTheButton) {
    showVideo();
    adverts.pointerDown(middle);
    adverts.pointerUp(closeButton);
    EXPECT_TRUE(adverts.covering());
    adverts.pointerDown(closeButton);
    adverts.pointerUp(middle);
    EXPECT_TRUE(adverts.covering());
}

TEST_F(WindowAdvertsTest, TheAdvertTakesThePressesItCovers) {
    EXPECT_FALSE(adverts.pointerDown(middle));
    adverts.showBanner();
    EXPECT_TRUE(adverts.pointerDown({640, 700})) << "a press on the banner reached the game";
    EXPECT_FALSE(adverts.pointerDown(middle));
    adverts.showInterstitial();
    EXPECT_TRUE(adverts.pointerDown(middle));
    EXPECT_TRUE(adverts.pointerDown({5, 5}));
}

// The same calls, ending the same way, leave the same journal as the headless stand-in.
struct Ending {
    const char* name;
    engine::LocalAdverts::Readiness local;
    WindowAdverts::Readiness window;
    std::function<void(WindowAdvertsTest&)> player;  // what the player does while the video shows
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class SameJournalTest : public WindowAdvertsTest, public ::testing::WithParamInterface<Ending> {
protected:
    template <class Adverts>
    void askForEverything(Adverts& a) {
        a.initialize(true);
        a.showBanner();
        a.showRewarded([] {}, [] {});
    }
};

TEST_P(SameJournalTest, AsTheHeadlessStandIn) {
    engine::LocalAdverts local(GetParam().local);
    askForEverything(local);
    local.hideBanner();
    const auto expected = engine::Journal::channel("ads");
    engine::Journal::clear();

    ready(GetParam().window);
    askForEverything(adverts);
    GetParam().player(*this);
    adverts.hideBanner();
    EXPECT_EQ(engine::Journal::channel("ads"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SameJournalTest,
    ::testing::Values(
        Ending{"Watched", {.rewarded = engine::LocalAdverts::Readiness::Rewarded::Success}, {},
               [](WindowAdvertsTest& t) { t.watch(WindowAdverts::videoLength); t.press(closeButton); }},
        Ending{"ClosedEarly", {.rewarded = engine::LocalAdverts::Readiness::Rewarded::Closed}, {},
               [](WindowAdvertsTest& t) { t.watch(1); t.press(closeButton); }},
        Ending{"NotReady", {.banner = false, .rewarded = engine::LocalAdverts::Readiness::Rewarded::Fail},
               {.banner = false, .rewarded = false}, [](WindowAdvertsTest&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
