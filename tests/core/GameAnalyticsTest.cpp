/*
 * Sends reports through GameAnalytics and compares them with what the fake analytics recorded,
 * where an event is a scene name, an event name and a text. The whole list is compared, so a
 * missing, doubled or reordered event fails as well as a misspelt one.
 */
#include "core/GameAnalytics.h"

#include <gtest/gtest.h>

#include "SandboxScene.h"

namespace tapkitchen {
namespace {

using Event = doubles::FakeAnalytics::Event;
using GameAnalyticsTest = SandboxScene;

TEST_F(GameAnalyticsTest, ReportSendsItsTextOrNone) {
    GameAnalytics::Report(analyticsScenes::GamePlay, analyticsGameEvents::LevelCompleted, "Level 3");
    GameAnalytics::Report(analyticsScenes::MainMenu, analyticsGameEvents::EnterInGame);
    EXPECT_EQ(analytics.events, (std::vector<Event>{{"GamePlay", "LevelCompleted", "Level 3"},
                                                     {"MainMenu", "EnterInGame", "None"}}));
}

// The third argument does not reach the event: "shown" goes in with the interstitial and "None" is
// recorded.
TEST_F(GameAnalyticsTest, AdvertReportAlwaysSendsNone) {
    GameAnalytics::ReportAd(analyticsScenes::Loading, analyticsAdsEvents::Interstitial, "shown");
    GameAnalytics::ReportAd(analyticsScenes::LevelsSelection, analyticsAdsEvents::RewardGiven);
    EXPECT_EQ(analytics.events, (std::vector<Event>{{"Loading", "Interstitial", "None"},
                                                     {"LevelsSelection", "RewardGiven", "None"}}));
}

// The value names are what the dashboards see, letter for letter.
TEST_F(GameAnalyticsTest, EveryValueIsSentByItsOwnName) {
    // The names stand in the order of the enum values, because the loops below cast an index to
    // the enum: index 4 of the events must be LevelCompleted. A value added or moved in an enum
    // needs the same change here and in the loop bounds 6, 15 and 4.
    const char* scenes[] = {"MainMenu", "MainSelection", "LevelsSelection", "GamePlay", "MiniGame", "Loading"};
    const char* events[] = {"EnterInGame",     "PlayButtonClicked",      "LevelsSelected",
                            "LevelFailed",     "LevelCompleted",         "PauseClicked",
                            "ResumedFromPause", "ReturnToMenuFromPause", "LevelRestarted",
                            "NextLevelClicked", "MovedToMainMenuFromLevelFail",
                            "MovedToMainMenuFromLevelComplete", "QuitedGame", "GamePlayStartWithLevel",
                            "LevelSelectionStart"};
    const char* ads[] = {"Banner", "Interstitial", "RewardedAdShown", "RewardGiven"};
    for (int i = 0; i < 6; ++i) GameAnalytics::Report(static_cast<analyticsScenes>(i), analyticsGameEvents::EnterInGame);
    for (int i = 0; i < 15; ++i) GameAnalytics::Report(analyticsScenes::MainMenu, static_cast<analyticsGameEvents>(i));
    for (int i = 0; i < 4; ++i) GameAnalytics::ReportAd(analyticsScenes::MainMenu, static_cast<analyticsAdsEvents>(i));
    // Built in the order of the three loops above, 25 events in all, since the comparison is by
    // position.
    std::vector<Event> expected;
    for (const char* s : scenes) expected.push_back({s, "EnterInGame", "None"});
    for (const char* e : events) expected.push_back({"MainMenu", e, "None"});
    for (const char* a : ads) expected.push_back({"MainMenu", a, "None"});
    EXPECT_EQ(analytics.events, expected);
}

}  // namespace
}  // namespace tapkitchen
