// The loading screen over the game's own scenes, driven the way the menus and
// result screens use it: Loading::LoadingScene from a running game, frames at a
// fixed frame time until the wanted scene is up. What the player was shown and
// what went to the advert and analytics services is read from the journals.
#include "shell/Loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScenarioRunner.h"
#include "core/GameManager.h"
#include "core/Scenes.h"
#include "platform/Engine.h"
#include "platform/HeadlessDevice.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/LocalAdverts.h"
#include "platform/MemorySavedValues.h"
#include "platform/SceneError.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/Time.h"
#include "platform/Tweens.h"

namespace tapkitchen {
namespace {

using nlohmann::json;

constexpr float kDt = 0.02f;
constexpr int kLevelSelection = 2;

// What one pass through the loading screen did, times counted from the frame
// in which the loading screen came up.
struct Pass {
    bool arrived = false;
    double filledIn = -1;      // until the wanted scene was up
    double interstitialAt = -1;
    int banners = 0, interstitials = 0;
    std::vector<std::string> reports;  // keys of the "Loading" analytics events, in order
    bool plainCaption = false, advertCaption = false;
};

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>(TK_ASSETS_DIR,
                                                   engine::Services{&saved_, &adverts_, &analytics_, &device_});
        engine_->loadSceneNow(*engine_->scene(Scenes::RestaurantChoice));
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove(analyticsFile_);
    }

    bool onLoadingScreen() const { return engine_->currentScene().name == Scenes::LoadingScene; }
    bool captionShown(const char* name) const { return engine_->find(std::string("Canvas/") + name)->activeSelf(); }

    // Asks for `target` and plays until it is up; every frame after the first takes `laterDt`.
    Pass pass(int target, float laterDt = kDt) {
        const size_t adsBefore = engine::Journal::channel("ads").size();
        const size_t reportsBefore = engine::Journal::channel("analytics").size();
        Loading::LoadingScene(target);
        Pass p;
        double shownAt = -1;
        for (int frame = 0; frame < 1000 && !p.arrived; ++frame) {
            engine_->frame(frame == 0 ? kDt : laterDt);
            if (onLoadingScreen()) {
                if (shownAt < 0) shownAt = engine::Time::unscaledTime();
                p.plainCaption |= captionShown("LoadingText");
                p.advertCaption |= captionShown("LoadingAdText");
            } else if (shownAt >= 0 && engine_->currentScene().number == target) {
                p.arrived = true;
                p.filledIn = engine::Time::unscaledTime() - shownAt;
            }
        }
        auto ads = engine::Journal::channel("ads");
        for (size_t i = adsBefore; i < ads.size(); ++i) {
            if (ads[i]["call"] == "showBanner") ++p.banners;
            if (ads[i]["call"] == "showInterstitial") {
                ++p.interstitials;
                p.interstitialAt = ads[i]["t"].get<double>() - shownAt;
            }
        }
        auto reports = engine::Journal::channel("analytics");
        for (size_t i = reportsBefore; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i]["value"], "None");
            if (reports[i]["event"] == "Loading") p.reports.push_back(reports[i]["key"]);
        }
        return p;
    }
    // Passes to and fro between the restaurant choice and the level selection, as a player might:
    // each scene starts (the level selection shows its own banner) before the next pass.
    void passes(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(pass(i % 2 ? Scenes::RestaurantChoice : kLevelSelection).arrived);
            engine_->frame(kDt);
        }
    }

    engine::MemorySavedValues saved_;
    engine::LocalAdverts adverts_;
    // One log per test, as ctest runs tests side by side.
    static std::filesystem::path logFile() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return std::filesystem::path(::testing::TempDir()) / ("tk-loading-" + name + ".jsonl");
    }
    std::filesystem::path analyticsFile_ = logFile();
    engine::JsonLinesAnalytics analytics_{analyticsFile_};
    engine::HeadlessDevice device_;
    std::unique_ptr<engine::Engine> engine_;
};

struct PaceCase {
    const char* name;
    int passNumber;  // since the run started
    bool network;
    bool interstitial;
    bool advertCaption;
};
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class PaceTest : public LoadingTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, EverySecondPassAsksForOneInterstitialAndEveryPassReportsOneBanner) {
    const PaceCase& c = GetParam();
    passes(c.passNumber - 1);
    device_.setNetworkReachable(c.network);
    Pass p = pass(kLevelSelection);
    ASSERT_TRUE(p.arrived);
    EXPECT_EQ(p.banners, 1);
    EXPECT_EQ(p.interstitials, c.interstitial ? 1 : 0);
    const std::vector<std::string> reports =
        c.interstitial ? std::vector<std::string>{"Interstitial", "Banner"} : std::vector<std::string>{"Banner"};
    EXPECT_EQ(p.reports, reports);
    EXPECT_EQ(p.advertCaption, c.advertCaption);
    EXPECT_EQ(p.plainCaption, !c.advertCaption);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, PaceTest,
    ::testing::Values(PaceCase{"FirstPass", 1, true, false, false}, PaceCase{"SecondPass", 2, true, true, true},
                      PaceCase{"ThirdPass", 3, true, false, false}, PaceCase{"FourthPass", 4, true, true, true},
                      PaceCase{"SecondPassWithoutNetworkStillAsks", 2, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingTest, TheBarAsksForTheAdvertAtFortyPercentAndLeadsOnWhenFull) {
    passes(1);
    Pass p = pass(kLevelSelection);
    ASSERT_TRUE(p.arrived);
    // The bar fills at 0.3 a second: 40 % after 1.33 s, full after 3.33 s.
    EXPECT_NEAR(p.interstitialAt, 0.4 / 0.3, kDt);
    EXPECT_NEAR(p.filledIn, 1 / 0.3, kDt);
}

TEST_F(LoadingTest, AFrameLongEnoughToFillTheBarRunsTheAdvertStepAndLeavesInThatFrame) {
    passes(1);
    Pass p = pass(kLevelSelection, 5.0f);
    ASSERT_TRUE(p.arrived);
    EXPECT_NEAR(p.filledIn, 5.0, 1e-6);  // the loading screen was up for that one frame
    EXPECT_EQ(p.interstitials, 1);
    EXPECT_EQ(p.reports, (std::vector<std::string>{"Interstitial", "Banner"}));
}

TEST_F(LoadingTest, LeavingClearsTheBusyFlagAndStopsEveryTween) {
    // Something still moving on an object that outlives the scene change.
    engine::GameObject* drifting = engine_->createObject("Drifting");
    engine_->dontDestroyOnLoad(drifting);
    engine::Tweens::move(*drifting, {5, 0, 0}, 100);
    GameManager::Instance()->ForUI = true;  // the menu's play button had begun the change
    ASSERT_TRUE(pass(kLevelSelection).arrived);
    EXPECT_FALSE(GameManager::Instance()->ForUI);
    EXPECT_EQ(engine::Tweens::running(), 0u);
}

// A loading screen without its bar would stand still for ever: the scene is refused.
TEST(LoadingSceneDataTest, ALoadingScreenWithoutItsBarIsRefusedWithOneMessage) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "tk-loading-nobar";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Loading.json") << R"({ "objects": [
        { "name": "Loader", "components": [ { "type": "Loading", "LoadingText": "Plain", "LoadingAdText": "Advert" } ] },
        { "name": "Plain" }, { "name": "Advert" } ] })";
    try {
        engine::World world;  // the loader's objects belong to a run
        engine::SceneLoader(dir.string()).loadScene("scenes/Loading.json", "Loading Scene", 25);
        ADD_FAILURE() << "the scene was taken";
    } catch (const engine::SceneError& e) {
        EXPECT_EQ(e.pointer, "/objects/0/components/0");
        EXPECT_NE(e.problem.find("Bar"), std::string::npos) << e.problem;
    }
    std::filesystem::remove_all(dir);
}

// Scripted runs see and set the pacing by "Loading.field".
TEST(LoadingScriptTest, ARunThatStartsMidwayThroughThePacingGetsItsInterstitialOnTheNextPass) {
    json report = ScenarioRunner(TK_ASSETS_DIR).runScript({
        {"dt", kDt},
        {"start", {{"scene", 0}, {"Loading.CounterforDisplayAds", 1}}},
        {"steps", json::array({{{"press", "Canvas/PlayButton"}}, {{"until", {{"scene", Scenes::RestaurantChoice}}}, {"timeout", 10}}})},
    });
    ASSERT_TRUE(report["ok"]) << report["errors"].dump();
    EXPECT_EQ(report["scene"], Scenes::RestaurantChoice);
    const json& pacing = report["components"]["Loading"][0];
    EXPECT_EQ(pacing["SceneToLoad"], Scenes::RestaurantChoice);
    EXPECT_EQ(pacing["CounterforDisplayAds"], 0);
    EXPECT_EQ(pacing["LoadingAd"], true);
    EXPECT_EQ(pacing["AdsDisplayed"], true);
    int interstitials = 0;
    for (const auto& call : report["ads"]) interstitials += call["call"] == "showInterstitial";
    EXPECT_EQ(interstitials, 1);
}

}  // namespace
}  // namespace tapkitchen
