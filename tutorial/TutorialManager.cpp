/*
 * Leads the player through a level one station at a time, with the clock stopped. start holds the
 * stations and lets the level settle, then nextIteration releases the station of the current step
 * and puts the hand on it. The ObjectTapped calls report a step done and move itemCounter on, and
 * a double tap moves it back. The last step gives back the stations, the counter places and the
 * clock, and saves the tutorial as learnt.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "core/GameManager.h"
#include "core/Saved.h"
#include "core/SavedKeys.h"
#include "core/SelectedRestaurant.h"
#include "level/LevelHandling.h"
#include "platform/GameObject.h"

namespace tapkitchen {

namespace {
constexpr double kSettleTime = 0.2;  // the level has started and placed its clock
constexpr double kHandMoveTime = 0.5;
}  // namespace

bool TutorialManager::runs() const {
    const int i = GameManager::Instance()->SelectedLevel;
    // A level the table does not list plays without a tutorial.
    const bool listed = i >= 0 && static_cast<size_t>(i) < GameLevel.size();
    // Restaurants 1 and 2 each look at their own key; with another number no level is guided.
    const int restaurant = SelectedRestaurant::selectedTable();
    return listed && GameLevel[static_cast<size_t>(i)].hasTutorial &&
           ((restaurant == 1 && Saved::read(SavedKeys::tutorialKey(i)) != 1) ||
            (restaurant == 2 && Saved::read(SavedKeys::tutorialModeKey(i)) != 1));
}

void TutorialManager::start() {
    GameManager& gm = *GameManager::Instance();
    const int i = gm.SelectedLevel;
    gm.Tutorial = runs();
    if (!gm.Tutorial) return;
    itemCounter = 0;
    // The stations are held at once, so they are not left working during the settle time before
    // the first step.
    holdStations(true);
    selectedLevel = i;
    startSequence(waitToSetForTutorial());
}

engine::Task TutorialManager::waitToSetForTutorial() {
    co_await engine::wait(kSettleTime);
    GameManager::Instance()->Timer = false;
    // The first customer takes the middle place; no other comes while the clock stands.
    holdCounterPlaces(true);
    startSequence(nextIteration(true));
}

engine::Task TutorialManager::nextIteration(bool forHand) {
    holdStations(true);
    HandIndicator->setActive(false);
    co_await engine::wait(kHandMoveTime);
    if (forHand) HandIndicator->setActive(true);
    // The hand is placed even while it is hidden, so after a step with a cooking time TurnHand
    // only has to show it. The other stations stay held from the top of this sequence.
    TappingObject& station = *AllItemsInGame[static_cast<size_t>(steps()[static_cast<size_t>(itemCounter)])].get();
    HandIndicator->setPosition(station.gameObject().position());
    station.stopMyWorking = false;
}

void TutorialManager::ObjectTapped() { stepDone(true); }

// The hand waits for the cooking to end (TurnHand).
void TutorialManager::ObjectTappedWithTimer() { stepDone(false); }

void TutorialManager::stepDone(bool forHand) {
    ++itemCounter;
    // With two steps, the first call moves the counter from 0 to 1 and starts the second step; the
    // next makes it 2, equal to the step count, and the guide ends.
    if (static_cast<size_t>(itemCounter) < steps().size()) {
        startSequence(nextIteration(forHand));
        return;
    }
    // Done: nothing of the guide may move the hand or hold a station after this.
    stopAllSequences();
    GameManager& gm = *GameManager::Instance();
    HandIndicator->setActive(false);
    gm.Tutorial = false;
    holdStations(false);
    holdCounterPlaces(false);
    gm.Timer = true;
    // Both restaurants' keys: a tutorial learnt in one is not taught again in the other.
    const Saved::Group together;
    Saved::write(SavedKeys::tutorialKey(gm.SelectedLevel), 1);
    Saved::write(SavedKeys::tutorialModeKey(gm.SelectedLevel), 1);
}

// Without the floor at 0 the counter could reach -1, and the cast to size_t in nextIteration would
// turn that into an index far past the step list.
void TutorialManager::ObjectDoubleTapped() {
    // Back to the previous step; the first step has none before it.
    itemCounter = std::max(itemCounter - 1, 0);
    BurnPopup->setActive(false);
    startSequence(nextIteration(true));
}

void TutorialManager::TurnHand() { HandIndicator->setActive(true); }
void TutorialManager::ShowBurnPopup() { BurnPopup->setActive(true); }
void TutorialManager::CLoseBurnPopUp() { BurnPopup->setActive(false); }

void TutorialManager::holdStations(bool hold) {
    for (auto& station : AllItemsInGame) station->stopMyWorking = hold;
}

void TutorialManager::holdCounterPlaces(bool hold) {
    // This refers to LevelHandling's own list, so the writes act there. Index 1 is left alone, and
    // the size test comes first because index 2 is written.
    std::vector<bool>& places = gameObject().getComponent<LevelHandling>()->statusOfPoints;
    if (places.size() < 3) throw std::runtime_error("the tutorial needs a level with at least three counter places");
    places[0] = hold;
    places[2] = hold;
}

const std::vector<int>& TutorialManager::steps() const {
    return GameLevel[static_cast<size_t>(selectedLevel)].NumberOfItems;
}

void TutorialManager::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, HandIndicator);
    TK_FIELD(v, BurnPopup);
    TK_FIELD(v, AllItemsInGame);
    TK_FIELD(v, GameLevel);
    TK_FIELD(v, selectedLevel);
    TK_FIELD(v, itemCounter);
}

// nextIteration indexes the steps and the stations without checks of its own, so the steps of
// marked levels are checked here: with 4 stations, 0 to 3 pass. Unmarked levels are skipped, as
// runs() is false for them.
std::string TutorialManager::validate() const {
    if (!BurnPopup) return "the guide needs its BurnPopup: stations show it whenever an item burns";
    for (size_t s = 0; s < AllItemsInGame.size(); ++s)
        if (!AllItemsInGame[s]) return "AllItemsInGame/" + std::to_string(s) + " names no station";
    bool anyTutorial = false;
    for (size_t l = 0; l < GameLevel.size(); ++l) {
        const TutorialLevel& level = GameLevel[l];
        if (!level.hasTutorial) continue;
        anyTutorial = true;
        const std::string where = "GameLevel/" + std::to_string(l) + "/NumberOfItems";
        if (level.NumberOfItems.empty()) return where + ": a tutorial needs at least one step";
        for (size_t k = 0; k < level.NumberOfItems.size(); ++k) {
            int station = level.NumberOfItems[k];
            if (station < 0 || static_cast<size_t>(station) >= AllItemsInGame.size())
                return where + "/" + std::to_string(k) + ": " + std::to_string(station) +
                       " is not a station of AllItemsInGame (it has " + std::to_string(AllItemsInGame.size()) + ")";
        }
    }
    if (anyTutorial && !HandIndicator) return "a tutorial level needs the HandIndicator";
    if (anyTutorial && !gameObject().getComponent<LevelHandling>())
        return "the guide must sit beside LevelHandling, whose counter places it holds";
    return {};
}

}  // namespace tapkitchen
