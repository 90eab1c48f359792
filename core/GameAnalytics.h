// The game's analytics vocabulary and its two kinds of report. A report is the
// custom event named after the scene, with one parameter named after the event
// whose value is the text ("None" when there is none). An advert report always
// sends "None".
#pragma once

#include <optional>
#include <string>

#include "platform/Reflect.h"

namespace tapkitchen {

TK_ENUM(analyticsScenes, MainMenu, MainSelection, LevelsSelection, GamePlay, MiniGame, Loading)
TK_ENUM(analyticsGameEvents,
        EnterInGame,
        PlayButtonClicked,
        LevelsSelected,
        LevelFailed,
        LevelCompleted,
        PauseClicked,
        ResumedFromPause,
        ReturnToMenuFromPause,
        LevelRestarted,
        NextLevelClicked,
        MovedToMainMenuFromLevelFail,
        MovedToMainMenuFromLevelComplete,
        QuitedGame,
        GamePlayStartWithLevel,
        LevelSelectionStart)
TK_ENUM(analyticsAdsEvents, Banner, Interstitial, RewardedAdShown, RewardGiven)

class GameAnalytics {
public:
    static void Report(analyticsScenes scene, analyticsGameEvents event, std::optional<std::string> text = std::nullopt);
    // The text is accepted, as callers pass one, and never sent.
    static void ReportAd(analyticsScenes scene, analyticsAdsEvents event, const std::string& text = {});
};

}  // namespace tapkitchen
