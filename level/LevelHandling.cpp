/*
 * Runs one level from its first customer to the win or fail popup. Starting the level sets the
 * clock and launches a chain of spawns, in which a finished spawn or a leaving customer may start
 * the next one. Payments, completed orders and departures raise the counters and lead to the
 * completion check, while the clock running out leads to failure. GameManager's Timer flag is the
 * shared sign that the level is running: the clock, the chain and the completion check stop once
 * it is cleared. The level table has to be loaded before anything asks for the current level.
 */
#include "level/LevelHandling.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/Coins.h"
#include "core/GameAnalytics.h"
#include "core/GameManager.h"
#include "core/GrownUpCheck.h"
#include "core/Restaurants.h"
#include "core/Saved.h"
#include "core/SavedKeys.h"
#include "core/SceneRoute.h"
#include "core/Scenes.h"
#include "core/SelectedRestaurant.h"
#include "core/SoundManager.h"
#include "core/StoreLinks.h"
#include "level/LevelTable.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Tweens.h"

namespace tapkitchen {

namespace {

// A failed level reports the same label in every restaurant.
constexpr const char* kFailLabel = "  关卡";
// From the 50th level on, a won customer level shows the final popup instead.
constexpr int kFinalLevelIndex = 49;

// An unset label is skipped, so a scene may leave out any of the text fields.
void show(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.get()) l->text = text;
}

}  // namespace

// The running values customersPaid_, shownMinutes_ and shownSeconds_ are not handed to the
// visitor.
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
    TK_FIELD(v, CoinsToCounter);
    TK_FIELD(v, Greeting);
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
    TK_FIELD(v, Celebration);
    TK_FIELD(v, cheerDelay);
    TK_FIELD(v, celebrationTime);
    TK_FIELD(v, customers);
    TK_FIELD(v, statusOfPoints);
    TK_FIELD(v, counterForCustomer);
    TK_FIELD(v, CustomerServed);
    TK_FIELD(v, OrderServed);
    TK_FIELD(v, timer);
    TK_FIELD(v, coinsInLevel);
}

// SelectedLevel counts from 0, so a table of 50 levels accepts 0 to 49 and anything else throws.
// The result refers into ArrayOfAllLevels and must not be kept across a reload of that table.
const Levels& LevelHandling::level() const {
    const int32_t index = GameManager::Instance()->SelectedLevel;
    if (index < 0 || static_cast<size_t>(index) >= ArrayOfAllLevels.size())
        throw std::out_of_range("ArrayOfAllLevels has no level " + std::to_string(index) + " (it holds " +
                                std::to_string(ArrayOfAllLevels.size()) + ")");
    return ArrayOfAllLevels[static_cast<size_t>(index)];
}

void LevelHandling::awake() {
    engine::Engine& e = engine::Engine::get();
    // A scene without a table file keeps the levels already in ArrayOfAllLevels.
    if (const std::string table = LevelTable::fileOf(e.currentScene()); !table.empty())
        ArrayOfAllLevels = LevelTable::load(e.assetsDir(), table);
}

void LevelHandling::start() {
    engine::Engine::get().adverts().showBanner();
    if (Restaurants::byNumber(SelectedRestaurant::selectedTable()))
        GameAnalytics::Report(analyticsScenes::GamePlay, analyticsGameEvents::GamePlayStartWithLevel,
                              "Level " + level().LevelName);

    // The listeners carry a copy of this reference instead of a bare pointer and check it on each
    // click, so a click that comes after the component is gone does nothing.
    engine::Ref<LevelHandling> self{this};
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (LevelHandling::*op)()) {
        if (auto* b = button.get())
            b->addListener([self, op] {
                if (auto* l = self.get()) (l->*op)();
            });
    };
    for (auto* b : {&LevelCompleteHome, &LevelFInalHome, &LevelFailHome}) bind(*b, &LevelHandling::TakeMeHome);
    for (auto* b : {&LevelCompleteRateus, &LevelFailRateus}) bind(*b, &LevelHandling::RateMe);
    bind(LevelCompleteNext, &LevelHandling::TakeMeToSelection);
    for (auto* b : {&levelRetry, &levelRetryFinal, &LevelFailRetry}) bind(*b, &LevelHandling::RetryThisLevel);

    // One flag per standing point, under the same index as CharacterStandingPoints, true while a
    // customer holds it. It must be sized before the first spawn looks for a place.
    statusOfPoints.assign(CharacterStandingPoints.size(), false);
    timer = level().timeOfLevel;
    showTime();
    show(CoinsText, std::to_string(Coins::balance()));
    engine::ObjectRef icon;
    switch (level().myType) {
        case LevelType::CustomerBased: icon = CustomerIcon; break;
        case LevelType::OrderBased: icon = OrderIcon; break;
        case LevelType::TimeBased: icon = CoinIcon; break;
    }
    if (icon) icon->setActive(true);
    showCounter();

    if (GameManager::Instance()->SelectedLevel == 0) startSequence(Greet());
    GameManager::Instance()->Timer = true;
    counterForCustomer = 0;
    coinsInLevel = 0;
    startSequence(GenerateCharacter());
}

// ForUI holds the clock without ending the level; a cleared Timer means it is over.
void LevelHandling::update() {
    const GameManager& gm = *GameManager::Instance();
    if (gm.ForUI || !gm.Timer) return;
    if (timer > 0) {
        timer -= engine::Time::deltaTime();
        showTime();
    } else {
        // The time ran out in an earlier frame, which already showed 00:00. A level
        // whose last coins are on their way to the bar has been won all the same.
        timer = 0;
        showTime();
        // customersPaid_ rises at the moment of payment, CustomerServed a quarter of a second
        // later. Testing the former keeps a last-moment win from being failed; the pending
        // AddCoinsInBar then ends the level.
        if (!targetMet(customersPaid_)) levelFailed();
    }
}

void LevelHandling::showTime() {
    int minutes = 0, seconds = 0;
    if (timer > 0) {
        minutes = static_cast<int>(std::floor(timer / 60));
        // A timer of 125.7 gives 2 minutes and a remainder of 5.7, shown as 02:05.
        seconds = static_cast<int>(std::floor(std::fmod(timer, 60.0f)));
    }
    // Called every frame while the clock runs, but the text is built and set only when a shown
    // digit changes.
    if (minutes == shownMinutes_ && seconds == shownSeconds_) return;
    shownMinutes_ = minutes;
    shownSeconds_ = seconds;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    show(TimerText, text);
}

void LevelHandling::showCounter() {
    switch (level().myType) {
        case LevelType::CustomerBased: show(CustomerText, std::to_string(CustomerServed)); break;
        case LevelType::OrderBased: show(CustomerText, std::to_string(OrderServed)); break;
        case LevelType::TimeBased: show(CustomerText, std::to_string(coinsInLevel)); break;
    }
}

// Brings in one customer, then tries to continue the chain. Several of these sequences can be
// waiting at once, because both a finished spawn and a departure start one.
engine::Task LevelHandling::GenerateCharacter() {
    co_await engine::wait(0.5);
    const int r = engine::Random::range(0, static_cast<int>(InstansiatingPoints.size()));
    engine::GameObject* copy =
        engine::Engine::get().instantiate(CustomerPrefeb, InstansiatingPoints.at(static_cast<size_t>(r))->position());
    if (!copy) co_return;  // the template did not load; the engine has said why
    Customer* customer = copy->getComponent<Customer>();
    if (!customer) {
        engine::Engine::get().destroy(copy);
        throw std::runtime_error("the customer template " + CustomerPrefeb.file + " has no Customer");
    }
    // The place is looked up only now, after the wait, and no further wait comes before it is
    // marked taken, so two overlapping spawns cannot claim the same point.
    const int p = checkForPlace();
    if (p < 0) {
        // Another spawn took the last free place while this one waited: nobody comes.
        engine::Engine::get().destroy(copy);
        // This ends the chain here; the next departure frees a place and starts it again.
        co_return;
    }
    const std::vector<CustomerInLevel>& scripted = level().myCustomers;
    // The scripted customers come in order first, then random ones from the same list. With 3
    // entries, counts 0, 1 and 2 take them in turn and the fourth customer repeats any of the
    // three. An empty list makes the at() below throw.
    const size_t entry = static_cast<size_t>(counterForCustomer) < scripted.size()
                             ? static_cast<size_t>(counterForCustomer)
                             : static_cast<size_t>(engine::Random::range(0, static_cast<int>(scripted.size())));
    const CustomerInLevel& orders = scripted.at(entry);
    // The index p goes along with the point because CharacterReturning needs that same index to
    // free the place.
    customer->onObjectGenerated(orders.FirstType, orders.SecondType, CharacterStandingPoints.at(static_cast<size_t>(p)), p);
    statusOfPoints[static_cast<size_t>(p)] = true;
    ++counterForCustomer;
    customers.push_back(customer);
    co_await engine::wait(2);
    chainRule();
}

// Starts one more spawn if a place is free and the level is running. A customer level stops on
// customers served, not on customers spawned: with 5 scripted, 5 spawned and 4 served, another
// still comes, so someone who left without paying can be made up for.
void LevelHandling::chainRule() {
    if (checkForPlace() < 0 || !GameManager::Instance()->Timer) return;
    if (level().myType == LevelType::CustomerBased &&
        static_cast<size_t>(CustomerServed) >= level().myCustomers.size())
        return;
    startSequence(GenerateCharacter());
}

// Searches from the highest index down, so with only points 0 and 2 free it returns 2. Returns -1
// when all are taken or there are none.
int LevelHandling::checkForPlace() const {
    for (int i = static_cast<int>(statusOfPoints.size()) - 1; i >= 0; --i)
        if (!statusOfPoints[static_cast<size_t>(i)]) return i;
    return -1;
}

// The place is freed before chainRule, which would otherwise find a full counter still full. The
// completion check comes first because a win clears Timer and so keeps chainRule from calling
// anyone else in. The index is not checked and must be the one given at the spawn.
void LevelHandling::CharacterReturning(Customer* cs, int standingPoint) {
    statusOfPoints[static_cast<size_t>(standingPoint)] = false;
    std::erase_if(customers, [cs](const engine::Ref<Customer>& c) { return c.get() == cs; });
    checkForLevelCompletion();
    chainRule();
}

// Pays at once but shows the coins and counts the customer 0.25 seconds later. If the sequence is
// stopped during that wait, the money and an unlocked next level are already stored.
engine::Task LevelHandling::AddCoinsInBar(int CustomerCoins) {
    int32_t coins = 0;
    {
        // Coins that reach the level's target are kept with the next level, or neither is.
        const Saved::Group together;
        coins = payCoins(CustomerCoins);
        ++customersPaid_;
        if (GameManager::Instance()->Timer && targetMet(customersPaid_)) storeNextLevel();
    }
    co_await engine::wait(0.25);
    show(CoinsText, std::to_string(coins));
    // Raised before the check, which reads it. The counter is drawn last because a win also pays
    // out the waiting customers, which raises coinsInLevel.
    ++CustomerServed;
    checkForLevelCompletion();
    showCounter();
}

// Adds to both the level's tally and the player's balance. The tally decides coin levels and is
// the number the win popup counts up to, so payments must go through here to keep the two in step.
int32_t LevelHandling::payCoins(int coins) {
    coinsInLevel += coins;
    return Coins::add(coins);
}

void LevelHandling::OrderCompleting() {
    ++OrderServed;
    checkForLevelCompletion();
}

// The argument matters only on customer levels. Callers pass customersPaid_ to include payments
// not yet shown, or CustomerServed to leave them out.
bool LevelHandling::targetMet(int32_t customersServed) const {
    const Levels& lv = level();
    switch (lv.myType) {
        case LevelType::TimeBased: return coinsInLevel >= lv.coinsInLevel;
        case LevelType::OrderBased: return OrderServed >= lv.orderInLevel;
        case LevelType::CustomerBased: return static_cast<size_t>(customersServed) >= lv.myCustomers.size();
    }
    return false;
}

void LevelHandling::storeNextLevel() {
    const int restaurant = SelectedRestaurant::selectedTable();
    // SelectedLevel counts from 0 and the key from 1, so the level at index 0 is number 1 and
    // winning it writes the key of number 2. Writing it again on the win after AddCoinsInBar did
    // so changes nothing.
    if (Restaurants::byNumber(restaurant))
        Saved::write(SavedKeys::levelKey(restaurant, GameManager::Instance()->SelectedLevel + 2), 1);
}

// Pays what customers with time left still owe, on a win and on a failure alike. Both callers hold
// a Saved::Group around it, so the payments are kept together.
void LevelHandling::settleWaitingCustomers() {
    for (const engine::Ref<Customer>& c : customers) {
        Customer* customer = c.get();
        if (!customer || !customer->hasTime) continue;
        if (customer->CoinsToDeliver > 0) show(CoinsText, std::to_string(payCoins(customer->CoinsToDeliver)));
        customer->CoinsToDeliver = 0;  // it leaves in its own time, owing nothing
    }
}

// Runs after every payment, order and departure, yet ends the level only once, since endLevel
// clears the Timer tested here.
void LevelHandling::checkForLevelCompletion() {
    GameManager& gm = *GameManager::Instance();
    if (!gm.Timer || !targetMet(CustomerServed)) return;

    const Levels& lv = level();
    const Restaurants::Row* restaurant = Restaurants::byNumber(SelectedRestaurant::selectedTable());
    const int index = gm.SelectedLevel;
    const bool byCustomers = lv.myType == LevelType::CustomerBased;
    {
        // The next level and the coins of everyone the win sends away, or none of them.
        const Saved::Group together;
        storeNextLevel();
        settleWaitingCustomers();
    }
    endLevel(LevelCompleteSound);
    if (byCustomers && index >= kFinalLevelIndex) {
        // The last levels of a restaurant end on the final popup, unreported.
        if (FinalPopUp) FinalPopUp->setActive(true);
    } else {
        if (restaurant)
            GameAnalytics::Report(analyticsScenes::GamePlay, analyticsGameEvents::LevelCompleted,
                                  (byCustomers ? restaurant->customerWinLabel : restaurant->winLabel) +
                                      std::to_string(index));
        if (LevelComplete) LevelComplete->setActive(true);
    }
    startSequence(Celebrate());
    startSequence(CoinAddinAnimation());
}

engine::Task LevelHandling::Greet() {
    co_await engine::wait(0);  // once the kitchen has set its sound switches
    SoundManager::PlayEffectOnCurrent(Greeting);
}

// The bursts start at once and the cheer follows. The sound manager is fetched after the wait
// because it may have gone in the meantime.
engine::Task LevelHandling::Celebrate() {
    for (const engine::Ref<engine::ParticleEffect>& burst : Celebration)
        if (burst) burst->play();
    co_await engine::wait(cheerDelay);
    if (SoundManager* sound = SoundManager::instance().get()) sound->PlayCherUp();
}

void LevelHandling::levelFailed() {
    {
        const Saved::Group together;
        // The failure is already decided: coins paid here go to the player but do not turn it into
        // a win, and no next level is stored.
        settleWaitingCustomers();
    }
    endLevel(LevelFailSound);
    if (LevelFail) LevelFail->setActive(true);
    GameAnalytics::Report(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed,
                          kFailLabel + std::to_string(GameManager::Instance()->SelectedLevel));
}

// Shared by win and failure. Clearing Timer keeps update from failing the level again on the next
// frame.
void LevelHandling::endLevel(const engine::Clip& sound) {
    GameManager::Instance()->Timer = false;
    SoundManager::PlayEffectOnCurrent(sound);
    if (Saved::read(SavedKeys::Vibration) == 1) engine::Engine::get().device().vibrate();
    if (SoundManager* sm = SoundManager::instance().get()) {
        sm->StopExtraSounds();
        // The loop is silenced by its volume, not stopped here.
        if (auto* loop = sm->loopSource.get()) loop->setVolume(0);
    }
    for (const engine::ObjectRef& effect : particleArr)
        if (effect) effect->setActive(false);
}

engine::Task LevelHandling::CoinAddinAnimation() {
    if (celebrationTime > 0) co_await engine::wait(celebrationTime);
    co_await engine::wait(0.01);
    SoundManager::PlayEffectOnCurrent(LevelCompleteSound);
    co_await engine::wait(0.1);
    if (engine::AudioSource* counting = countingSound(); counting && Saved::read(SavedKeys::Music) == 1)
        counting->play();
    SoundManager::PlayEffectOnCurrent(LevelCompleteSound);
    // Counts up one coin per wait, so 100 coins take at least a second. With none, the label keeps
    // its text.
    for (int n = 0; n < coinsInLevel;) {
        co_await engine::wait(0.01);
        ++n;
        show(LevelCompleteCoinsText, std::to_string(n));
    }
    if (engine::AudioSource* counting = countingSound()) counting->stop();
    SoundManager::PlayEffectOnCurrent(ScoreCounterFinalSound);
}

// The counting sound sits on the same object as the popup's coins label, so without the label
// there is none.
engine::AudioSource* LevelHandling::countingSound() const {
    engine::Label* label = LevelCompleteCoinsText.get();
    return label ? label->gameObject().getComponent<engine::AudioSource>() : nullptr;
}

// Used when leaving in mid-count: the stopped animation can no longer reach its own last number or
// silence the counting sound, so both are done here.
void LevelHandling::showAllCoins() {
    show(LevelCompleteCoinsText, std::to_string(coinsInLevel));
    if (engine::AudioSource* counting = countingSound()) counting->stop();
}

void LevelHandling::TakeMeHome() {
    stopAllSequences();
    showAllCoins();
    SoundManager::ButtonSoundOnCurrent();
    engine::Tweens::stopAll();
    SceneRoute::throughLoading(Scenes::MainMenu);
}

void LevelHandling::RateMe() {
    SoundManager::ButtonSoundOnCurrent();
    GrownUpCheck::thenOpen(StoreLinks::detailsPage());
}

void LevelHandling::TakeMeToSelection() {
    // The row supplies the scene to go to, so with an unknown restaurant the button does nothing,
    // not even its sound.
    const Restaurants::Row* restaurant = Restaurants::byNumber(SelectedRestaurant::selectedTable());
    if (!restaurant) return;
    SoundManager::ButtonSoundOnCurrent();
    stopAllSequences();
    showAllCoins();
    engine::Tweens::stopAll();
    SceneRoute::throughLoading(restaurant->levelSelection);
}

void LevelHandling::RetryThisLevel() {
    const Restaurants::Row* restaurant = Restaurants::byNumber(SelectedRestaurant::selectedTable());
    if (!restaurant) return;
    // Keeps a changed time scale from carrying over into the new run. SelectedLevel is left alone,
    // so the same level starts again.
    engine::Time::setTimeScale(1);
    SoundManager::ButtonSoundOnCurrent();
    engine::Tweens::stopAll();
    SceneRoute::throughLoading(restaurant->gameplay);
}

}  // namespace tapkitchen
