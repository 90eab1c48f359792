// What a new run of the game finds, for every test that plays game scenes: the
// clocks, input, journal and running tweens cleared, the random stream at seed 1,
// and the game's process-wide values (game state, chosen restaurant, advert
// pacing, rate-us counter, policy flag) at their start values. A fixture calls it
// first and then sets what its tests need.
#pragma once

#include "core/GameManager.h"
#include "core/SelectedRestaurant.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "shell/Loading.h"
#include "shell/RateUsScript.h"
#include "shell/_1MainMenu.h"

namespace tapkitchen {

inline void freshProcess() {
    engine::Time::reset();
    engine::Input::reset();
    engine::Journal::clear();
    engine::Tweens::stopAll();
    engine::Random::seed(1);
    *GameManager::Instance() = GameManager{};
    SelectedRestaurant::selectedTable = 0;
    Loading::CounterforDisplayAds = 0;
    Loading::SceneToLoad = 0;
    Loading::LoadingAd = Loading::AdsDisplayed = false;
    RateUsScript::iterationCounter = 2;
    _1MainMenu::isPolicy = false;
}

}  // namespace tapkitchen
