// Runs one level of a gameplay scene: the clock, the customers coming in one at
// a time onto free counter places, the coins, and the end of the level with its
// result popups. Sits on the main camera's object beside OrderHandler.
#pragma once

#include <cstdint>
#include <vector>

#include "level/CoinFlight.h"
#include "level/Customer.h"
#include "level/Levels.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Label.h"
#include "platform/ParticleEffect.h"
#include "platform/Ref.h"
#include "platform/Task.h"

namespace tapkitchen {

class LevelHandling : public engine::Component {
    TK_COMPONENT(LevelHandling)
public:
    // The level table: a restaurant's kitchen reads it from the restaurant's table
    // file when the scene wakes; any other kitchen lists it in scene data.
    std::vector<Levels> ArrayOfAllLevels;
    // Scene data: the kitchen around the levels.
    std::vector<engine::ObjectRef> InstansiatingPoints;
    engine::Template CustomerPrefeb;
    std::vector<float> CharacterStandingPoints;
    std::vector<engine::Ref<engine::ParticleEffect>> coinsSystem;
    engine::Ref<engine::Label> TimerText;
    engine::Ref<engine::Label> CoinsText;
    engine::Ref<engine::Label> CustomerText;
    engine::ObjectRef CustomerIcon;
    engine::ObjectRef OrderIcon;
    engine::ObjectRef CoinIcon;
    engine::Clip CoinCollectionSound;
    engine::Ref<CoinFlight> CoinsToCounter;  // optional: a paying customer's coins fly to the counter
    engine::Clip Greeting;                    // spoken when the kitchen's first level starts

    // Scene data: the result popups.
    engine::ObjectRef LevelComplete;
    engine::ObjectRef FinalPopUp;
    engine::ObjectRef LevelFail;
    engine::Ref<engine::Label> LevelCompleteCoinsText;
    engine::Ref<engine::Button> LevelCompleteHome;
    engine::Ref<engine::Button> LevelCompleteRateus;
    engine::Ref<engine::Button> LevelCompleteNext;
    engine::Ref<engine::Button> levelRetry;
    engine::Ref<engine::Button> LevelFInalHome;
    engine::Ref<engine::Button> levelRetryFinal;
    engine::Ref<engine::Button> LevelFailHome;
    engine::Ref<engine::Button> LevelFailRateus;
    engine::Ref<engine::Button> LevelFailRetry;
    engine::Clip LevelCompleteSound;
    engine::Clip LevelFailSound;
    engine::Clip ScoreCounterFinalSound;
    std::vector<engine::ObjectRef> particleArr;
    // A won level celebrates before the coins count up: its bursts at once, a cheer
    // `cheerDelay` seconds in (after the level's own sound), the count-up after `celebrationTime`.
    std::vector<engine::Ref<engine::ParticleEffect>> Celebration;
    float cheerDelay = 0;
    float celebrationTime = 0;

    // Run time.
    std::vector<engine::Ref<Customer>> customers;  // in order of arrival
    std::vector<bool> statusOfPoints;              // true while a standing point is taken
    int32_t counterForCustomer = 0;
    int32_t CustomerServed = 0;
    int32_t OrderServed = 0;
    float timer = 0;
    int32_t coinsInLevel = 0;

    // The level being played.
    const Levels& level() const;

    engine::Task GenerateCharacter();
    int checkForPlace() const;
    void CharacterReturning(Customer* cs, int standingPoint);
    engine::Task AddCoinsInBar(int CustomerCoins);
    void OrderCompleting();
    void checkForLevelCompletion();
    engine::Task CoinAddinAnimation();
    engine::Task Celebrate();
    engine::Task Greet();
    void TakeMeHome();
    void RateMe();
    void TakeMeToSelection();
    void RetryThisLevel();

    void awake() override;
    void start() override;
    void update() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    void levelFailed();
    // Into "Coins" and the level's coins; the new balance.
    int32_t payCoins(int coins);
    // Whether the level's target is reached, counting `customersServed` customers.
    bool targetMet(int32_t customersServed) const;
    // Level SelectedLevel + 2 of the restaurant becomes playable.
    void storeNextLevel();
    // The end of the level pays every customer still at the counter for the orders
    // it got (the child saw their ticks), without counting it served, so that those
    // coins are kept with the end's other writes.
    void settleWaitingCustomers();
    // Ends the level either way: stops it, plays its sound, quiets the kitchen.
    void endLevel(const engine::Clip& sound);
    void chainRule();
    void showTime();
    void showCounter();
    // The count-up jumps to its end: the full amount, and the counting sound stops.
    void showAllCoins();
    engine::AudioSource* countingSound() const;

    int32_t customersPaid_ = 0;                  // served customers whose coins are in "Coins", before they count
    int shownMinutes_ = -1, shownSeconds_ = -1;  // what TimerText shows, so it is written only when it changes
};

}  // namespace tapkitchen
