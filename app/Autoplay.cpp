/*
 * Plays kitchen levels without a person by feeding pointer presses to the engine and stepping it
 * at a fixed dt. Each look at the kitchen turns the waiting customers' orders into wants, matches
 * the wants to plates, and derives one move from what is still lacking. Little is kept between
 * looks: when each station was last pressed, which orders are on their way to a customer, and
 * whether the level clock has run. A level has to be started on a game before an Autoplayer is
 * built, because its constructor reads the loaded scene. The results come out as a table, one row
 * per level.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "core/GameManager.h"
#include "core/Scenes.h"
#include "core/SelectedRestaurant.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "level/OrderHandler.h"
#include "level/SceneControllers.h"
#include "level/TappingObject.h"
#include "platform/AudioListener.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace tapkitchen {

namespace {

using Keys = std::vector<std::string>;  // ingredient keys, sorted

// How often a player with nothing to do looks at the kitchen again.
constexpr double kGlance = 0.05;
// Time for the coins of the last served customer to arrive after the level ends.
constexpr double kSettle = 0.5;
// Enough time beyond the level's clock for a tutorial, which holds the clock.
constexpr double kTutorialAllowance = 120;
// Hand-overs are followed this many stations deep when asking where an item ends up.
constexpr int kChainDepth = 6;

// A station that acts on a character counts as a plate throughout; the constructor fills plates_
// with this same test.
bool serves(const TappingObject& s) { return s.willPerformActionOn == PerformingAction::OnCharacter; }

// Tells whether the station takes part in the kitchen; whether a press on it would count at this
// moment is for canPress to say.
bool usable(const TappingObject& s) { return s.AllowedForWork && s.gameObject().activeInHierarchy(); }

// `part` can still grow into `whole` (both sorted).
bool within(const Keys& part, const Keys& whole) {
    // Repeats count: {bun, bun} is not within {bun, patty}. An empty part is within anything, so
    // an empty plate suits each recipe it has entries for. Unsorted input would give wrong
    // answers, which is why contents() and the constructor sort their keys.
    return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

// `keys` with what is in `minus` taken away once each (both sorted).
Keys missing(const Keys& keys, const Keys& minus) {
    // Repeats cancel one for one: {a, a, b} minus {a} leaves {a, b}, so a recipe that takes an
    // ingredient twice still lacks the second. The result is sorted as well, which decide() needs
    // for its binary search.
    Keys out;
    std::set_difference(keys.begin(), keys.end(), minus.begin(), minus.end(), std::back_inserter(out));
    return out;
}

// The plate has an entry for every key of the recipe, repeats counted.
bool canHold(const TappingObject& plate, const Keys& keys) {
    // Entries count whether they are filled or not, so this asks what the plate is built for;
    // plan() looks at its present contents separately.
    Keys entries;
    for (const auto& e : plate.myActionList) entries.push_back(e.UpgradeString);
    std::sort(entries.begin(), entries.end());
    return within(keys, entries);
}

// The station holds an item that will go on towards a plate by itself or by a tap.
bool holdsOnTheWay(const TappingObject& s) {
    // Plates are left out because contents() already accounts for what lies on them, and burnt
    // food will be thrown away.
    if (serves(s) || !usable(s) || s.itemIsBurn) return false;
    // A station that is handed its item holds one when startedTheItem is set. Others count just
    // while their timer runs towards a hand-over, so an idle source adds nothing to what is
    // coming.
    if (s.startType == StartType::OnOther) return s.startedTheItem;
    return s.willPerformActionOn == PerformingAction::OnItemAfterTimer && s.OnTheTimer;
}

// Follows hand-overs depth first until one reaches a plate and returns the key of the entry it
// would fill there. The index picks the entry in the receiver's action list. The first target that
// leads to a plate wins; after a dead end the next target is tried.
std::string keyOnPlateFrom(const TappingObject& station, int index, int depth) {
    // Stations that hand over in a circle would recurse for ever without this limit. The search
    // starts at depth 0 and goes on through depth 6.
    if (depth > kChainDepth) return {};
    for (const auto& ref : station.actionPerfomOn) {
        TappingObject* t = ref.get();
        // The index is checked against each target anew, since their action lists may differ in
        // length.
        if (!t || !t->AllowedForWork || index < 0 || index >= static_cast<int>(t->myActionList.size())) continue;
        const ActionPerformOnMe& entry = t->myActionList[static_cast<size_t>(index)];
        if (serves(*t)) return entry.UpgradeString;
        // Stations that start by themselves or by a tap drop what they are handed.
        if (t->startType != StartType::OnOther) continue;
        // The receiver passes the item on under an index of its own: either the entry just filled
        // names it, or the receiver keeps the one it has selected. Arriving at index 2 whose
        // ChangeIndexOnSet is 0, the search goes on with 0.
        int next = t->setMyIndexFromSuccessor ? entry.ChangeIndexOnSet : t->indexOfActionToSelect;
        std::string key = keyOnPlateFrom(*t, next, depth + 1);
        if (!key.empty()) return key;
    }
    return {};
}

// Analytics that go nowhere: autoplay is not a player.
class NoAnalytics : public engine::Analytics {
public:
    void send(const std::string&, const std::string&, const std::string&) override {}
};

// Inverts Scenes::gameplay by trying restaurants 1 to 11. The result 0 stands for no restaurant,
// and startLevel turns it into an error.
int restaurantOf(int scene) {
    for (int r = 1; r <= 11; ++r)
        if (Scenes::gameplay(r) == scene) return r;
    return 0;
}

const char* typeName(LevelType type) {
    // Without a default label, compilers that check enum switches can point out a type added
    // later. A value outside the list prints as a question mark.
    switch (type) {
        case LevelType::CustomerBased: return "CustomerBased";
        case LevelType::OrderBased: return "OrderBased";
        case LevelType::TimeBased: return "TimeBased";
    }
    return "?";
}

}  // namespace

// An outstanding order in a waiting customer's bubble.
struct Autoplayer::Want {
    Customer* customer;
    // 1 for the customer's first order and 2 for the second, the same numbering servedBy and
    // flights_ use.
    int slot;
    // Sorted, for within() and missing(). Both key lists are borrowed from the Autoplayer's recipe
    // maps, so the maps must not change while a Want is in use.
    const Keys* keys;
    const Keys* inOrder;  // the recipe's own order: bread before what goes on it
};

// The station stays null when there is nothing to do, and step() tests the station rather than the
// kind to notice that.
struct Autoplayer::Move {
    enum Kind { Wait, Tap, DoubleTap, Serve } kind = Wait;
    TappingObject* station = nullptr;
};

// Which plate each want is being made on, and how far it has got.
struct Autoplayer::Plan {
    std::vector<int> plateOf;   // per want: index into plates_, -1 for none
    // Compared as a whole vector, so an earlier want outweighs any gain further back: {2, 0} beats
    // {1, 3}. The -1 ranks a want without a plate below one that has an empty plate.
    std::vector<int> progress;  // per want: keys in place, -1 without a plate
    std::vector<bool> used;     // per plate
};

// Collects the stations and plates once and keeps pointers to them, so an Autoplayer is good for
// the scene loaded at this moment and a new level needs a new one. Plate indices elsewhere refer
// to positions in plates_.
Autoplayer::Autoplayer(engine::Engine& engine, float dt) : engine_(engine), dt_(dt) {
    level_ = SceneControllers::levelHandling();
    recipes_ = SceneControllers::orderHandler();
    if (!level_ || !recipes_)
        throw std::runtime_error("the scene has no LevelHandling and OrderHandler on its main camera");
    stations_ = engine_.findComponents<TappingObject>(true);
    for (TappingObject* s : stations_)
        if (serves(*s)) plates_.push_back(s);
    for (const Order& o : recipes_->AllOrdersInGame) {
        if (recipeKeys_.count(o.orderName)) continue;  // the first recipe of a type is the one used
        Keys keys;
        for (AllItems item : o.myItems) {
            auto i = static_cast<size_t>(item);
            // An item number outside the item list is left out, which makes the recipe shorter
            // instead of reading past the end. A recipe left with no keys is later passed over by
            // wants().
            if (i < recipes_->AllItemsInGame.size()) keys.push_back(recipes_->AllItemsInGame[i].itemPlayerPrefStringName);
        }
        // Stored before the sort: the recipe's own sequence ranks ingredients in decide(), while
        // the set operations need the sorted copy.
        recipeOrder_[o.orderName] = keys;
        std::sort(keys.begin(), keys.end());
        recipeKeys_[o.orderName] = keys;
    }
}

// Gathers the filled entries with repeats kept. Sorting lets decide() compare the result with
// recipeKeys() by plain equality to recognise a finished plate.
std::vector<std::string> Autoplayer::contents(const TappingObject& station) {
    Keys out;
    for (const auto& e : station.myActionList)
        if (e.actionPerformed) out.push_back(e.UpgradeString);
    std::sort(out.begin(), out.end());
    return out;
}

// An order without a recipe gives an empty list, which equals the contents of an empty plate.
// Equality alone therefore does not prove a finished plate, and decide() checks startedTheItem as
// well.
std::vector<std::string> Autoplayer::recipeKeys(OrderTpye order) const {
    auto it = recipeKeys_.find(order);
    return it == recipeKeys_.end() ? Keys{} : it->second;
}

std::string Autoplayer::keyOnPlate(const TappingObject& station, int index) const {
    return keyOnPlateFrom(station, index, 0);
}

// Finds where a tap would put the station's item at once, or null if a tap would not move one. A
// non-null result also promises that indexOfActionToSelect is a valid entry of the target's action
// list; decide() indexes with it unchecked.
TappingObject* Autoplayer::landing(TappingObject& s) const {
    if (serves(s) || s.willPerformActionOn != PerformingAction::OnItem || s.startType == StartType::Auto) return nullptr;
    // Nothing has been handed to this station yet, so a tap has nothing to pass on.
    if (s.startType == StartType::OnOther && !s.startedTheItem) return nullptr;
    int k = s.CheckForAvailibilty();
    if (k < 0 || k >= static_cast<int>(s.actionPerfomOn.size())) return nullptr;
    TappingObject* t = s.actionPerfomOn[static_cast<size_t>(k)].get();
    if (!t || s.indexOfActionToSelect < 0 || s.indexOfActionToSelect >= static_cast<int>(t->myActionList.size()))
        return nullptr;
    // A source empties itself into anything but a station that waits to be handed things.
    if (s.startType == StartType::Manual && t->startType != StartType::OnOther) return nullptr;
    return t;
}

// --- what the player sees -------------------------------------------------------

bool Autoplayer::canPress(const TappingObject& s) const {
    const GameManager& gm = *GameManager::Instance();
    // Outside a tutorial the level clock must be running and ForUI be clear. A tutorial holds the
    // clock, so neither is asked for then.
    if (!gm.Tutorial && (!gm.Timer || gm.ForUI)) return false;
    if (!usable(s) || !s.isActiveAndEnabled() || s.stopMyWorking || s.delivering || s.tapped) return false;
    // press() aims at the centre of this box, so a station without an enabled one cannot be hit.
    auto* box = s.gameObject().getComponent<engine::BoxCollider2D>();
    return box && box->enabled();
}

bool Autoplayer::canSingleTap(const TappingObject& s) const {
    if (!canPress(s) || !s.hasTappingFunction || !s.itemIsReady || s.itemIsBurn) return false;
    // Two presses close together would clear the station instead.
    if (s.doubleTapToReset) {
        // Judges by the time one frame ahead, when the press would register, with a millisecond of
        // slack for rounding. With a clickdelay of 0.3 s and a last press at 10.0 s, a tap is held
        // back until the time plus dt_ has passed 10.301 s.
        auto last = lastPress_.find(&s);
        if (last != lastPress_.end() && engine::Time::time() + dt_ - last->second <= s.clickdelay + 1e-3) return false;
    }
    return true;
}

// Takes the first customer in list order who can accept an order now and still lacks this type,
// first order before second. perform() treats that customer as the receiver of the plate. The slot
// is left untouched when nobody is found.
Customer* Autoplayer::servedBy(OrderTpye type, int& slot) const {
    for (const auto& ref : level_->customers) {
        Customer* c = ref.get();
        if (!c || !c->hasTime || !c->CanTakeOrder) continue;
        if (c->FirstOrder == type && !c->FirstOrderDelivered) {
            slot = 1;
            return c;
        }
        if (c->SecondOrder == type && !c->SecondOrderDelivered) {
            slot = 2;
            return c;
        }
    }
    return nullptr;
}

bool Autoplayer::wantedNow(OrderTpye type) const {
    int slot = 0;
    return servedBy(type, slot) != nullptr;
}

// Lists open orders in customer order, first order before second, and that sequence is the
// priority the planning works by. An order in flight stays off the list until its customer is gone
// or can take orders again, so no second plate is begun for it.
std::vector<Autoplayer::Want> Autoplayer::wants() {
    // An order on its way is as good as delivered.
    std::erase_if(flights_, [](const Flight& f) { return !f.customer || f.customer->CanTakeOrder; });
    std::vector<Want> out;
    for (const auto& ref : level_->customers) {
        Customer* c = ref.get();
        // Unlike servedBy, this does not ask for CanTakeOrder, so cooking goes on for a customer
        // who cannot accept a plate just now.
        if (!c || !c->hasTime) continue;
        for (int slot : {1, 2}) {
            OrderTpye type = slot == 1 ? c->FirstOrder : c->SecondOrder;
            bool delivered = slot == 1 ? c->FirstOrderDelivered : c->SecondOrderDelivered;
            if (type == OrderTpye::None || delivered) continue;
            bool flying = std::any_of(flights_.begin(), flights_.end(),
                                      [&](const Flight& f) { return f.customer.get() == c && f.slot == slot; });
            auto keys = recipeKeys_.find(type);
            // An order with no recipe cannot be cooked, and one with an empty recipe would claim a
            // plate with nothing to put on it.
            if (flying || keys == recipeKeys_.end() || keys->second.empty()) continue;
            out.push_back({c, slot, &keys->second, &recipeOrder_.at(type)});
        }
    }
    return out;
}

// Matches greedily: each want in turn takes the fullest free plate that fits its recipe. With
// plates {bun} and {}, a first want for {bun, patty} gets the first plate at progress 1 and a
// second such want the other at progress 0. The contents are an argument so that decide() can also
// ask about plates as they would be after a tap.
Autoplayer::Plan Autoplayer::plan(const std::vector<Want>& ws, const std::vector<Keys>& plateContents) const {
    Plan p;
    p.plateOf.assign(ws.size(), -1);
    p.progress.assign(ws.size(), -1);
    p.used.assign(plates_.size(), false);
    for (size_t i = 0; i < ws.size(); ++i) {
        int best = -1;
        for (size_t q = 0; q < plates_.size(); ++q) {
            if (p.used[q] || !usable(*plates_[q]) || !canHold(*plates_[q], *ws[i].keys)) continue;
            // A plate holding anything the recipe does not call for, or too many of one
            // ingredient, can no longer become this order.
            if (!within(plateContents[q], *ws[i].keys)) continue;
            // Strictly fuller, so of equally full plates the one with the lowest index is kept and
            // the same kitchen gives the same plan.
            if (best < 0 || plateContents[q].size() > plateContents[static_cast<size_t>(best)].size())
                best = static_cast<int>(q);
        }
        if (best < 0) continue;
        p.used[static_cast<size_t>(best)] = true;
        p.plateOf[i] = best;
        p.progress[i] = static_cast<int>(plateContents[static_cast<size_t>(best)].size());
    }
    return p;
}

// --- choosing a move ------------------------------------------------------------

Autoplayer::Move Autoplayer::tutorialMove() {
    // The guide holds every station but the one its hand points at.
    for (TappingObject* s : stations_) {
        if (!canPress(*s)) continue;
        // Has to come before the single-tap test, which turns burnt stations away.
        if (s->itemIsBurn && s->doubleTapToReset) return {Move::DoubleTap, s};
        if (!canSingleTap(*s)) continue;
        // What makes a tap worthwhile depends on the station: one that is handed things must hold
        // something, one that passes its item on at once needs a free receiver, and the rest must
        // be of the kind started by hand.
        bool acts = s->startType == StartType::OnOther ? s->startedTheItem
                    : s->willPerformActionOn == PerformingAction::OnItem ? s->CheckForAvailibilty() >= 0
                                                                          : s->startType == StartType::Manual;
        if (acts) return {Move::Tap, s};
    }
    return {};
}

// Returns the first move that applies, in this order: serve, clear burnt food, put an ingredient
// on a plate, start cooking, clear a useless plate. During a tutorial none of this planning is
// used. A Move without a station tells step() to wait.
Autoplayer::Move Autoplayer::decide() {
    if (GameManager::Instance()->Tutorial) return tutorialMove();
    std::vector<Want> ws = wants();

    // A finished plate that someone at the counter is waiting for.
    if (serving_)
        for (TappingObject* p : plates_)
            if (canSingleTap(*p) && p->startedTheItem && p->myType != OrderTpye::None && wantedNow(p->myType) &&
                contents(*p) == recipeKeys(p->myType))
                return {Move::Serve, p};

    // Burnt food blocks its station.
    for (TappingObject* s : stations_)
        if (s->itemIsBurn && s->doubleTapToReset && canPress(*s)) return {Move::DoubleTap, s};

    // onPlates[q] belongs to plates_[q], the same numbering that plateOf and used follow.
    std::vector<Keys> onPlates;
    for (TappingObject* p : plates_) onPlates.push_back(contents(*p));
    Plan now = plan(ws, onPlates);

    // need counts what the planned plates still lack, coming what is already held or cooking. Two
    // plates lacking a patty each, with one patty on the grill, give need 2 and coming 1, so one
    // more is started.
    std::map<std::string, int> need, coming;
    for (size_t i = 0; i < ws.size(); ++i)
        if (now.plateOf[i] >= 0)
            for (const auto& k : missing(*ws[i].keys, onPlates[static_cast<size_t>(now.plateOf[i])])) ++need[k];
    for (TappingObject* s : stations_)
        if (holdsOnTheWay(*s)) ++coming[keyOnPlate(*s, s->indexOfActionToSelect)];

    // A tap that puts an ingredient on a plate and brings the earliest customer's
    // order furthest; bread before what goes on it; food about to burn first.
    struct Candidate {
        TappingObject* station = nullptr;
        std::vector<int> progress;
        size_t rank = 0;
        float burn = 0;
    } best;
    std::vector<TappingObject*> blockedOnWrongPlate;
    for (TappingObject* s : stations_) {
        if (serves(*s) || !canSingleTap(*s)) continue;
        TappingObject* t = landing(*s);
        if (!t || !serves(*t)) continue;
        auto q = static_cast<size_t>(std::find(plates_.begin(), plates_.end(), t) - plates_.begin());
        // landing() has already checked this index against the target's list.
        const std::string& key = t->myActionList[static_cast<size_t>(s->indexOfActionToSelect)].UpgradeString;
        std::vector<Keys> after = onPlates;
        // Inserting at the upper bound keeps the copy sorted, as plan() requires.
        after[q].insert(std::upper_bound(after[q].begin(), after[q].end(), key), key);
        Plan then = plan(ws, after);
        // Progress has to rise for the earliest want it changes. A tap that spoils a plate in use
        // lowers it there, for instance from 2 to -1, and is refused whatever it gains for later
        // customers.
        if (!(then.progress > now.progress)) {
            // The ingredient is needed but would land on a plate that serves no want. The plate is
            // remembered so that the last pass can clear it.
            if (!now.used[q] && need.count(key)) blockedOnWrongPlate.push_back(t);
            continue;
        }
        // The two vectors have equal length and differ, so the search stops inside ws. The want
        // found is the one this tap advances, and its recipe supplies the rank.
        size_t first = 0;
        while (first < ws.size() && then.progress[first] == now.progress[first]) ++first;
        const Keys& order = *ws[first].inOrder;
        size_t rank = static_cast<size_t>(std::find(order.begin(), order.end(), key) - order.begin());
        // Decides just between taps equal in progress and rank: of two patties ready for the same
        // place, the one with the fuller burn timer goes first.
        float burn = s->OnTheBurn && s->burnTimerImage ? s->burnTimerImage->fillAmount() : 0;
        if (!best.station || then.progress > best.progress ||
            (then.progress == best.progress && (rank < best.rank || (rank == best.rank && burn > best.burn))))
            best = {s, then.progress, rank, burn};
    }
    if (best.station) return {Move::Tap, best.station};

    // Start cooking what the plates will need, for the earliest customer first.
    for (size_t i = 0; i < ws.size(); ++i) {
        // Nothing is cooked for a want that has no plate to receive it.
        if (now.plateOf[i] < 0) continue;
        Keys lacking = missing(*ws[i].keys, onPlates[static_cast<size_t>(now.plateOf[i])]);
        for (const auto& key : *ws[i].inOrder) {
            // Skips what is in place already and what is sufficiently on its way. If a recipe
            // takes two patties, one is on the plate and one is cooking, need 1 and coming 1 keep
            // a third from being started.
            if (!std::binary_search(lacking.begin(), lacking.end(), key) || need[key] <= coming[key]) continue;
            for (TappingObject* s : stations_) {
                if (serves(*s) || !canSingleTap(*s)) continue;
                std::string makes;
                if (s->startType == StartType::Manual && s->willPerformActionOn == PerformingAction::OnItemAfterTimer &&
                    s->timerType != TimerType::None) {
                    // This source runs the timer itself and hands the item over afterwards, so the
                    // search starts from the source.
                    makes = keyOnPlate(*s, s->indexOfActionToSelect);
                } else if (TappingObject* t = landing(*s); t && !serves(*t) && usable(*t) && contents(*t).empty() &&
                                                            !t->OnTheTimer && !t->itemIsBurn) {
                    // Here the tap fills an empty, idle station that does the next part. The
                    // receiver's index is worked out as in keyOnPlateFrom, and the search goes on
                    // from the receiver.
                    const auto& entry = t->myActionList[static_cast<size_t>(s->indexOfActionToSelect)];
                    makes = keyOnPlate(*t, t->setMyIndexFromSuccessor ? entry.ChangeIndexOnSet : t->indexOfActionToSelect);
                }
                if (makes == key) return {Move::Tap, s};
            }
        }
    }

    // Clear a plate that no waiting customer can use when it is in the way: a
    // customer has no plate, or an ingredient somebody needs would land on it.
    for (size_t q = 0; q < plates_.size(); ++q) {
        TappingObject* p = plates_[q];
        if (now.used[q] || onPlates[q].empty() || !p->doubleTapToReset || !canPress(*p)) continue;
        // Its first press would hand the plate to whoever waits for what it passes for.
        if (p->myType != OrderTpye::None && wantedNow(p->myType)) continue;
        bool inTheWay = std::find(blockedOnWrongPlate.begin(), blockedOnWrongPlate.end(), p) != blockedOnWrongPlate.end();
        // A plate without entries for the customer's recipe would not help even when empty, so it
        // is left as it is.
        for (size_t i = 0; i < ws.size() && !inTheWay; ++i) inTheWay = now.plateOf[i] < 0 && canHold(*p, *ws[i].keys);
        if (inTheWay) return {Move::DoubleTap, p};
    }
    return {};
}

// --- playing --------------------------------------------------------------------

void Autoplayer::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_.frame(dt_);
        // Looked at after each frame, because levelOver() takes a stopped clock for the end just
        // when it has been seen running before.
        if (GameManager::Instance()->Timer) sawClock_ = true;
    }
}

// A press takes two frames, one with the pointer down and one with it up. Callers check canPress
// first, so the box exists; the fallback position is for a missing camera or box.
void Autoplayer::press(const TappingObject& s) {
    engine::Camera* camera = engine::Camera::main();
    auto* box = s.gameObject().getComponent<engine::BoxCollider2D>();
    engine::Vec2 at = camera && box ? camera->worldToScreen(box->worldCentre()) : engine::Vec2{};
    engine::Input::feedPointerDown(at);
    frames(1);
    // Noted after the frame that saw the pointer go down; canSingleTap measures the station's
    // clickdelay from here.
    lastPress_[&s] = engine::Time::time();
    engine::Input::feedPointerUp(at);
    frames(1);
}

void Autoplayer::tap(const TappingObject& station) { press(station); }

// The two pointer-down frames lie two frames apart, about 0.033 s at 60 frames a second, and that
// gap has to fit into the station's clickdelay to count as a double tap.
void Autoplayer::doubleTap(const TappingObject& station) {
    press(station);
    press(station);
}

void Autoplayer::perform(const Move& move) {
    switch (move.kind) {
        case Move::Wait: break;
        case Move::Serve: {
            int slot = 0;
            // Looked up before the tap, while the plate still has its type and the customer still
            // lacks the order; the frames run by the tap may change both.
            if (Customer* c = servedBy(move.station->myType, slot)) flights_.push_back({c, slot});
            tap(*move.station);
            break;
        }
        case Move::Tap: tap(*move.station); break;
        case Move::DoubleTap: doubleTap(*move.station); break;
    }
}

void Autoplayer::step() {
    if (waitFrames_ > 0 || levelOver()) {
        --waitFrames_;
        frames(1);
        return;
    }
    Move move = decide();
    if (move.station) {
        perform(move);
        return;
    }
    // One frame of the glance is spent right here. At 1/60 s a glance of 0.05 s is 3 frames, so 2
    // are left to wait; with a coarse dt_ the lower bound keeps the count at 0.
    waitFrames_ = std::max(0, static_cast<int>(std::lround(kGlance / dt_)) - 1);
    frames(1);
}

bool Autoplayer::levelOver() const {
    for (const engine::ObjectRef* popup : {&level_->LevelComplete, &level_->FinalPopUp, &level_->LevelFail})
        if (*popup && (*popup)->activeInHierarchy()) return true;
    const GameManager& gm = *GameManager::Instance();
    // Without a pop-up, a stopped clock means the end, but not before it has first run and not
    // while a tutorial holds it.
    return sawClock_ && !gm.Timer && !gm.Tutorial;
}

LevelOutcome Autoplayer::play(double limit) {
    double start = engine::Time::unscaledTime();
    while (!levelOver() && engine::Time::unscaledTime() - start < limit) step();
    // Taken before the settling frames, so they do not count as time played.
    double played = engine::Time::unscaledTime() - start;
    frames(static_cast<int>(std::ceil(kSettle / dt_)));
    LevelOutcome out = outcome();
    out.played = played;
    return out;
}

// A level with 90 s on its clock is given up after 210 s.
LevelOutcome Autoplayer::play() { return play(level_->level().timeOfLevel + kTutorialAllowance); }

LevelOutcome Autoplayer::outcome() const {
    LevelOutcome out;
    // SelectedLevel counts from 0 and the outcome from 1, the reverse of the step in startLevel.
    out.level = GameManager::Instance()->SelectedLevel + 1;
    out.type = level_->level().myType;
    // Winning is read from the pop-ups alone, so a level given up at the time limit with neither
    // showing counts as not won.
    out.won = (level_->LevelComplete && level_->LevelComplete->activeInHierarchy()) ||
              (level_->FinalPopUp && level_->FinalPopUp->activeInHierarchy());
    out.timeLeft = level_->timer;
    out.ordersServed = level_->OrderServed;
    out.customersServed = level_->CustomerServed;
    out.coins = level_->coinsInLevel;
    return out;
}

// --- a fresh game ---------------------------------------------------------------

HeadlessGame::HeadlessGame(const std::string& assetsDir) : analytics_(std::make_unique<NoAnalytics>()) {
    // The engine is handed pointers to members of this object, which have to stay alive for as
    // long as it uses them.
    engine_ = std::make_unique<engine::Engine>(assetsDir,
                                               engine::Services{&saved_, &adverts_, analytics_.get(), &device_});
}

HeadlessGame::~HeadlessGame() = default;

// The number of levels is found in the loaded scene, so level 1 is started to read it. Whatever
// was being played on this game is gone afterwards.
int HeadlessGame::levelCount(int scene) {
    startLevel(scene, 1);
    return static_cast<int>(SceneControllers::levelHandling()->ArrayOfAllLevels.size());
}

// Resets the clock, input, journal, volume, random numbers and GameManager, which are reached
// through static calls and would otherwise carry over from the level before. The saved store is
// not reset here, so levels started on the same game share it.
void HeadlessGame::startLevel(int scene, int levelNumber) {
    int restaurant = restaurantOf(scene);
    if (restaurant == 0) throw std::runtime_error("scene " + std::to_string(scene) + " is no restaurant's gameplay scene");
    const engine::Engine::SceneEntry* entry = engine_->scene(scene);
    if (!entry) throw std::runtime_error("the build list has no scene " + std::to_string(scene));
    engine::Time::reset();
    engine::Input::reset();
    engine::Journal::clear();
    engine::AudioListener::setVolume(1);
    engine::Random::seed(1);
    *GameManager::Instance() = GameManager{};
    // Level and restaurant are chosen before the scene loads, so the choice is in place when the
    // scene starts up.
    GameManager::Instance()->SelectedLevel = levelNumber - 1;
    SelectedRestaurant::selectedTable = restaurant;
    engine_->loadSceneNow(*entry);
    LevelHandling* level = SceneControllers::levelHandling();
    if (!level || !SceneControllers::orderHandler())
        throw std::runtime_error(entry->file + ": no LevelHandling and OrderHandler on the main camera");
    // The range can be checked no earlier, since the count is known once the scene is loaded.
    int count = static_cast<int>(level->ArrayOfAllLevels.size());
    if (levelNumber < 1 || levelNumber > count)
        throw std::runtime_error("scene " + std::to_string(scene) + " has levels 1 to " + std::to_string(count) +
                                 "; there is no level " + std::to_string(levelNumber));
}

// An empty list stands for all levels of the scene. The result is 0 when each level was won and
// the engine reported no errors, otherwise 1. An exception ends the run with one message, and rows
// already printed stay.
int autoplayLevels(const std::string& assetsDir, int scene, const std::vector<int>& levels, std::ostream& out,
                   std::ostream& err) {
    constexpr float kDt = 1.0f / 60.0f;
    try {
        std::vector<int> todo = levels;
        if (todo.empty()) {
            // A temporary game does the counting and is gone before the first level is played.
            int count = HeadlessGame(assetsDir).levelCount(scene);
            for (int n = 1; n <= count; ++n) todo.push_back(n);
        }
        out << "level  type           result  time left  orders  customers  coins\n";
        int won = 0, orders = 0, customers = 0, coins = 0;
        bool faults = false;
        for (int n : todo) {
            HeadlessGame game(assetsDir);
            game.startLevel(scene, n);
            Autoplayer player(game.engine(), kDt);
            LevelOutcome r = player.play();
            std::ostringstream left;
            // The unit joins the number before padding, so setw aligns both as one column.
            left << std::fixed << std::setprecision(1) << r.timeLeft << " s";
            out << std::setw(5) << r.level << "  " << std::left << std::setw(13) << typeName(r.type) << "  "
                << std::setw(6) << (r.won ? "won" : "failed") << std::right << "  " << std::setw(9) << left.str()
                << "  " << std::setw(6) << r.ordersServed << "  " << std::setw(9) << r.customersServed << "  "
                << std::setw(5) << r.coins << "\n";
            for (const auto& e : game.engine().errors()) {
                err << "tapkitchen autoplay: level " << n << ": " << e << "\n";
                faults = true;
            }
            won += r.won;
            orders += r.ordersServed;
            customers += r.customersServed;
            coins += r.coins;
        }
        if (todo.size() > 1)
            out << "won " << won << " of " << todo.size() << " levels: " << orders << " orders, " << customers
                << " customers, " << coins << " coins\n";
        return won == static_cast<int>(todo.size()) && !faults ? 0 : 1;
    } catch (const std::exception& e) {
        err << "tapkitchen autoplay: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace tapkitchen
