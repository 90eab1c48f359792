#include "level/LevelHandling.h"

#include "platform/ComponentRegistry.h"

namespace tapkitchen {

void LevelHandling::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, ArrayOfAllLevels);
    TK_FIELD(v, InstansiatingPoints);
    TK_FIELD(v, CustomerPrefeb);
    TK_FIELD(v, CharacterStandingPoints);
    TK_FIELD(v, coinsSystem);
    TK_FIELD(v, TimerText);
    TK_FIELD(v, CoinsText);
    TK_FIELD(v, CustomerText);
    TK_FIELD(v, CustomerIcon);
    TK_FIELD(v, OrderIcon);
    TK_FIELD(v, CoinIcon);
    TK_FIELD(v, CoinCollectionSound);
    TK_FIELD(v, LevelComplete);
    TK_FIELD(v, FinalPopUp);
    TK_FIELD(v, LevelFail);
    TK_FIELD(v, LevelCompleteCoinsText);
    TK_FIELD(v, LevelCompleteHome);
    TK_FIELD(v, LevelCompleteRateus);
    TK_FIELD(v, LevelCompleteNext);
    TK_FIELD(v, levelRetry);
    TK_FIELD(v, LevelFInalHome);
    TK_FIELD(v, levelRetryFinal);
    TK_FIELD(v, LevelFailHome);
    TK_FIELD(v, LevelFailRateus);
    TK_FIELD(v, LevelFailRetry);
    TK_FIELD(v, LevelCompleteSound);
    TK_FIELD(v, LevelFailSound);
    TK_FIELD(v, ScoreCounterFinalSound);
    TK_FIELD(v, particleArr);
    TK_FIELD(v, customers);
    TK_FIELD(v, statusOfPoints);
    TK_FIELD(v, counterForCustomer);
    TK_FIELD(v, CustomerServed);
    TK_FIELD(v, OrderServed);
    TK_FIELD(v, timer);
    TK_FIELD(v, coinsInLevel);
}

const Levels& LevelHandling::level() const { return ArrayOfAllLevels.at(0); }
engine::Task LevelHandling::GenerateCharacter() { co_return; }
int LevelHandling::checkForPlace() const { return -1; }
void LevelHandling::CharacterReturning(Customer*, int) {}
engine::Task LevelHandling::AddCoinsInBar(int) { co_return; }
void LevelHandling::OrderCompleting() {}
void LevelHandling::checkForLevelCompletion() {}
engine::Task LevelHandling::CoinAddinAnimation() { co_return; }
void LevelHandling::TakeMeHome() {}
void LevelHandling::RateMe() {}
void LevelHandling::TakeMeToSelection() {}
void LevelHandling::RetryThisLevel() {}
void LevelHandling::start() {}
void LevelHandling::update() {}
void LevelHandling::levelFailed() {}
void LevelHandling::chainRule() {}
void LevelHandling::showTime() {}
void LevelHandling::showCounter() {}

}  // namespace tapkitchen

using tapkitchen::LevelHandling;
TK_REGISTER(LevelHandling, t.op("OrderCompleting", &LevelHandling::OrderCompleting)
                               .op("checkForLevelCompletion", &LevelHandling::checkForLevelCompletion)
                               .op("TakeMeHome", &LevelHandling::TakeMeHome)
                               .op("RateMe", &LevelHandling::RateMe)
                               .op("TakeMeToSelection", &LevelHandling::TakeMeToSelection)
                               .op("RetryThisLevel", &LevelHandling::RetryThisLevel))
