#include "core/GameAnalytics.h"

#include "platform/Engine.h"

using engine::EnumInfo;

const EnumInfo& engine::EnumTraits<tapkitchen::analyticsScenes>::info() {
    static const EnumInfo i{"analyticsScenes",
                            {{0, "MainMenu"}, {1, "MainSelection"}, {2, "LevelsSelection"}, {3, "GamePlay"},
                             {4, "MiniGame"}, {5, "Loading"}}};
    return i;
}

const EnumInfo& engine::EnumTraits<tapkitchen::analyticsGameEvents>::info() {
    static const EnumInfo i{"analyticsGameEvents",
                            {{0, "EnterInGame"},
                             {1, "PlayButtonClicked"},
                             {2, "LevelsSelected"},
                             {3, "LevelFailed"},
                             {4, "LevelCompleted"},
                             {5, "PauseClicked"},
                             {6, "ResumedFromPause"},
                             {7, "ReturnToMenuFromPause"},
                             {8, "LevelRestarted"},
                             {9, "NextLevelClicked"},
                             {10, "MovedToMainMenuFromLevelFail"},
                             {11, "MovedToMainMenuFromLevelComplete"},
                             {12, "QuitedGame"},
                             {13, "GamePlayStartWithLevel"},
                             {14, "LevelSelectionStart"}}};
    return i;
}

const EnumInfo& engine::EnumTraits<tapkitchen::analyticsAdsEvents>::info() {
    static const EnumInfo i{"analyticsAdsEvents",
                            {{0, "Banner"}, {1, "Interstitial"}, {2, "RewardedAdShown"}, {3, "RewardGiven"}}};
    return i;
}

namespace tapkitchen {

template <class E>
static std::string nameOf(E e) {
    return std::string(*engine::EnumTraits<E>::info().nameOf(static_cast<int>(e)));
}

void GameAnalytics::Report(analyticsScenes scene, analyticsGameEvents event, std::optional<std::string> text) {
    engine::Engine::get().analytics().send(nameOf(scene), nameOf(event), text ? *text : "None");
}

void GameAnalytics::ReportAd(analyticsScenes scene, analyticsAdsEvents event, const std::string&) {
    engine::Engine::get().analytics().send(nameOf(scene), nameOf(event), "None");
}

}  // namespace tapkitchen
