#include "app/Autoplayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "core/GameManager.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "level/OrderHandler.h"
#include "level/SceneControllers.h"
#include "level/TappingObject.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "tutorial/IntroductionCard.h"
#include "tutorial/TutorialManager.h"

namespace tapkitchen {

namespace {

// How often a player with nothing to do looks at the kitchen again.
constexpr double kGlance = 0.2;
// Time for the coins of the last served customer to arrive after the level ends.
constexpr double kSettle = 0.5;
// Enough time beyond the level's clock for a tutorial, which holds the clock.
constexpr double kTutorialAllowance = 120;
// Hand-overs are followed this many stations deep when asking where an item ends up.
constexpr int kChainDepth = 6;
// Distinct ingredient keys a kitchen may use.
constexpr int kMaxKeys = 64;

bool serves(const TappingObject& s) { return s.willPerformActionOn == PerformingAction::OnCharacter; }

bool usable(const TappingObject& s) { return s.AllowedForWork && s.gameObject().activeInHierarchy(); }

}  // namespace

// Ingredient keys with how often each is there.
struct Autoplayer::Bag {
    std::array<uint8_t, kMaxKeys> count{};
    int size = 0;

    void add(int key) {
        ++count[static_cast<size_t>(key)];
        ++size;
    }
    // Can still grow into `whole`.
    bool within(const Bag& whole) const {
        for (size_t k = 0; k < count.size(); ++k)
            if (count[k] > whole.count[k]) return false;
        return true;
    }
    int missing(int key, const Bag& have) const {
        auto k = static_cast<size_t>(key);
        return count[k] > have.count[k] ? count[k] - have.count[k] : 0;
    }
    bool operator==(const Bag&) const = default;
};

// A station and its place in the network.
struct Autoplayer::Node {
    TappingObject* s = nullptr;
    engine::BoxCollider2D* box = nullptr;
    bool plate = false;
    std::vector<int> targets;   // node of each actionPerfomOn entry, -1 for none
    std::vector<int> entryKey;  // key of each myActionList entry
    std::vector<bool> holds;    // plates, by order type: an entry for every key of the recipe
};

struct Autoplayer::Recipe {
    bool known = false;
    Bag keys;
    std::vector<int> inOrder;  // as the recipe lists them: bread before what goes on it
};

struct Autoplayer::Move {
    enum Kind { Tap, DoubleTap, Serve } kind = Tap;
    int node = -1;  // none: nothing to do
};

// Which plate each want is being made on, and how far it has got.
struct Autoplayer::Plan {
    std::vector<int> plateOf;   // per want: index into plateNodes_, -1 for none
    std::vector<int> progress;  // per want: keys in place, -1 without a plate
    std::vector<bool> used;     // per plate
};

// Ingredient keys by number, for quick counting.
struct Autoplayer::Keys {
    std::vector<std::string> names;

    int of(const std::string& name) {
        auto it = std::find(names.begin(), names.end(), name);
        if (it != names.end()) return static_cast<int>(it - names.begin());
        if (names.size() == kMaxKeys) throw std::runtime_error("the kitchen uses more ingredient keys than autoplay knows");
        names.push_back(name);
        return static_cast<int>(names.size()) - 1;
    }
};

// The kitchen at a glance.
struct Autoplayer::View {
    std::vector<Customer*> waiting;
    std::vector<const Recipe*> wants;  // in order of arrival
    std::vector<bool> ready;           // per node: a single tap does something
    // The plates, seen only when nothing is to be served or cleared.
    std::vector<Bag> onPlates;
    Plan now;
    std::array<int, kMaxKeys> need{};    // keys the plates being made still miss
    std::array<int, kMaxKeys> coming{};  // keys on their way to a plate
    std::vector<int> lands;              // per node: where a tap puts its item, -1 for nowhere
};

Autoplayer::Autoplayer(engine::Engine& engine, float dt) : engine_(engine), dt_(dt) {
    level_ = SceneControllers::levelHandling();
    OrderHandler* orders = SceneControllers::orderHandler();
    if (!level_ || !orders) throw std::runtime_error("the scene has no LevelHandling and OrderHandler on its main camera");
    Keys keys;
    readRecipes(*orders, keys);
    readNetwork(keys);
    lastPress_.assign(nodes_.size(), -1e9);
}

void Autoplayer::readRecipes(const OrderHandler& orders, Keys& keys) {
    std::vector<bool> seen;
    for (const Order& o : orders.AllOrdersInGame) {
        auto type = static_cast<size_t>(o.orderName);
        if (recipes_.size() <= type) {
            recipes_.resize(type + 1);
            seen.resize(type + 1);
        }
        if (seen[type]) continue;  // the first recipe of a type is the one used
        seen[type] = true;
        Recipe& r = recipes_[type];
        for (AllItems item : o.myItems) {
            auto i = static_cast<size_t>(item);
            if (i >= orders.AllItemsInGame.size()) continue;
            int key = keys.of(orders.AllItemsInGame[i].itemPlayerPrefStringName);
            r.keys.add(key);
            r.inOrder.push_back(key);
        }
        r.known = r.keys.size > 0;
    }
}

void Autoplayer::readNetwork(Keys& keys) {
    stations_ = engine_.findComponents<TappingObject>(true);
    for (TappingObject* s : stations_) {
        Node n;
        n.s = s;
        n.box = s->gameObject().getComponent<engine::BoxCollider2D>();
        n.plate = serves(*s);
        for (const auto& e : s->myActionList) n.entryKey.push_back(keys.of(e.UpgradeString));
        nodes_.push_back(std::move(n));
        if (serves(*s)) {
            plates_.push_back(s);
            plateNodes_.push_back(static_cast<int>(nodes_.size()) - 1);
        }
    }
    for (Node& n : nodes_) {
        for (const auto& ref : n.s->actionPerfomOn) n.targets.push_back(ref ? nodeOf(*ref.get()) : -1);
        if (!n.plate) continue;
        Bag entries;
        for (int key : n.entryKey) entries.add(key);
        for (const Recipe& r : recipes_) n.holds.push_back(r.known && r.keys.within(entries));
    }
}

Autoplayer::~Autoplayer() = default;

// --- the network ----------------------------------------------------------------

int Autoplayer::nodeOf(const TappingObject& s) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].s == &s) return static_cast<int>(i);
    return -1;
}

const Autoplayer::Recipe* Autoplayer::recipe(OrderTpye type) const {
    auto t = static_cast<size_t>(type);
    return t < recipes_.size() && recipes_[t].known ? &recipes_[t] : nullptr;
}

Autoplayer::Bag Autoplayer::bagOf(int node) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    Bag b;
    for (size_t e = 0; e < n.s->myActionList.size(); ++e)
        if (n.s->myActionList[e].actionPerformed) b.add(n.entryKey[e]);
    return b;
}

std::vector<std::string> Autoplayer::contents(const TappingObject& station) {
    std::vector<std::string> out;
    for (const auto& e : station.myActionList)
        if (e.actionPerformed) out.push_back(e.UpgradeString);
    std::sort(out.begin(), out.end());
    return out;
}

int Autoplayer::keyOnPlateFrom(int node, int index, int depth) const {
    if (depth > kChainDepth || node < 0) return -1;
    for (int t : nodes_[static_cast<size_t>(node)].targets) {
        if (t < 0) continue;
        const Node& target = nodes_[static_cast<size_t>(t)];
        if (!target.s->AllowedForWork || index < 0 || index >= static_cast<int>(target.entryKey.size())) continue;
        if (target.plate) return target.entryKey[static_cast<size_t>(index)];
        // Stations that start by themselves or by a tap drop what they are handed.
        if (target.s->startType != StartType::OnOther) continue;
        int next = target.s->setMyIndexFromSuccessor ? target.s->myActionList[static_cast<size_t>(index)].ChangeIndexOnSet
                                                     : target.s->indexOfActionToSelect;
        int key = keyOnPlateFrom(t, next, depth + 1);
        if (key >= 0) return key;
    }
    return -1;
}

int Autoplayer::landingNode(int node) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    const TappingObject& s = *n.s;
    if (n.plate || s.willPerformActionOn != PerformingAction::OnItem || s.startType == StartType::Auto) return -1;
    if (s.startType == StartType::OnOther && !s.startedTheItem) return -1;
    int k = n.s->CheckForAvailibilty();
    if (k < 0 || k >= static_cast<int>(n.targets.size())) return -1;
    int t = n.targets[static_cast<size_t>(k)];
    if (t < 0 || s.indexOfActionToSelect < 0 ||
        s.indexOfActionToSelect >= static_cast<int>(nodes_[static_cast<size_t>(t)].entryKey.size()))
        return -1;
    // A source empties itself into anything but a station that waits to be handed things.
    if (s.startType == StartType::Manual && nodes_[static_cast<size_t>(t)].s->startType != StartType::OnOther) return -1;
    return t;
}

TappingObject* Autoplayer::landing(const TappingObject& station) const {
    int n = nodeOf(station);
    int t = n < 0 ? -1 : landingNode(n);
    return t < 0 ? nullptr : nodes_[static_cast<size_t>(t)].s;
}

// --- what the player sees -------------------------------------------------------

bool Autoplayer::canPress(int node) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    const TappingObject& s = *n.s;
    // A station left `tapped` (held by the tutorial before its release came)
    // takes a press anyway: that one does not hit, but its release frees it.
    return usable(s) && s.enabled() && !s.stopMyWorking && !s.delivering && n.box;
}

bool Autoplayer::canSingleTap(int node) const {
    const TappingObject& s = *nodes_[static_cast<size_t>(node)].s;
    if (!s.hasTappingFunction || !s.itemIsReady || s.itemIsBurn || !canPress(node)) return false;
    // Two presses close together would clear the station instead.
    return !s.doubleTapToReset ||
           engine::Time::time() + dt_ - lastPress_[static_cast<size_t>(node)] > s.clickdelay + 1e-3;
}

Customer* Autoplayer::servedBy(const std::vector<Customer*>& waiting, OrderTpye type, int& slot) {
    // The delivery goes to the first customer, in order of arrival, who waits for it.
    for (Customer* c : waiting) {
        if (!c->CanTakeOrder) continue;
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

std::vector<Customer*> Autoplayer::waitingCustomers() const {
    std::vector<Customer*> waiting;
    for (const auto& ref : level_->customers)
        if (Customer* c = ref.get(); c && c->hasTime) waiting.push_back(c);
    return waiting;
}

std::vector<const Autoplayer::Recipe*> Autoplayer::wants(const std::vector<Customer*>& waiting) {
    // An order on its way is as good as delivered.
    std::erase_if(flights_, [](const Flight& f) { return !f.customer || f.customer->CanTakeOrder; });
    std::vector<const Recipe*> out;
    for (Customer* c : waiting)
        for (int slot : {1, 2}) {
            OrderTpye type = slot == 1 ? c->FirstOrder : c->SecondOrder;
            bool delivered = slot == 1 ? c->FirstOrderDelivered : c->SecondOrderDelivered;
            const Recipe* r = recipe(type);
            if (!r || delivered) continue;
            bool flying = std::any_of(flights_.begin(), flights_.end(),
                                      [&](const Flight& f) { return f.customer.get() == c && f.slot == slot; });
            if (!flying) out.push_back(r);
        }
    return out;
}

Autoplayer::Plan Autoplayer::plan(const std::vector<const Recipe*>& ws, const std::vector<Bag>& onPlates) const {
    Plan p;
    p.plateOf.assign(ws.size(), -1);
    p.progress.assign(ws.size(), -1);
    p.used.assign(plateNodes_.size(), false);
    for (size_t i = 0; i < ws.size(); ++i) {
        auto type = static_cast<size_t>(ws[i] - recipes_.data());
        int best = -1;
        for (size_t q = 0; q < plateNodes_.size(); ++q) {
            const Node& n = nodes_[static_cast<size_t>(plateNodes_[q])];
            if (p.used[q] || !n.holds[type] || !usable(*n.s) || !onPlates[q].within(ws[i]->keys)) continue;
            if (best < 0 || onPlates[q].size > onPlates[static_cast<size_t>(best)].size) best = static_cast<int>(q);
        }
        if (best < 0) continue;
        p.used[static_cast<size_t>(best)] = true;
        p.plateOf[i] = best;
        p.progress[i] = onPlates[static_cast<size_t>(best)].size;
    }
    return p;
}

// --- choosing a move ------------------------------------------------------------

Autoplayer::Move Autoplayer::tutorialMove() {
    // A child follows the hand: nothing while it is hidden (moving on, or waiting
    // for the cooking to end), then the station it points at.
    const TutorialManager* guide = engine_.findComponent<TutorialManager>();
    const engine::GameObject* hand = guide ? guide->HandIndicator.get() : nullptr;
    if (!hand || !hand->activeInHierarchy()) return {};
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const TappingObject& s = *nodes_[i].s;
        engine::Vec3 at = s.gameObject().position(), pointed = hand->position();
        if (std::fabs(at.x - pointed.x) > 1e-3f || std::fabs(at.y - pointed.y) > 1e-3f) continue;
        int node = static_cast<int>(i);
        // Burnt under the hand: clearing it takes the hand one step back.
        if (s.itemIsBurn && s.doubleTapToReset && canPress(node)) return {Move::DoubleTap, node};
        if (canSingleTap(node)) return {Move::Tap, node};
        return {};
    }
    return {};
}

Autoplayer::Move Autoplayer::decide() {
    const GameManager& gm = *GameManager::Instance();
    if (gm.Tutorial) return tutorialMove();
    if (!gm.Timer || gm.ForUI) return {};

    View view = look();
    if (Move m = serve(view); m.node >= 0) return m;
    if (Move m = clearBurnt(); m.node >= 0) return m;
    lookAtPlates(view);
    std::vector<bool> inTheWay(plateNodes_.size());
    if (Move m = fillPlate(view, inTheWay); m.node >= 0) return m;
    if (Move m = startCooking(view); m.node >= 0) return m;
    return clearPlate(view, inTheWay);
}

Autoplayer::View Autoplayer::look() {
    View v;
    v.waiting = waitingCustomers();
    v.wants = wants(v.waiting);
    v.ready.resize(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) v.ready[i] = canSingleTap(static_cast<int>(i));
    return v;
}

void Autoplayer::lookAtPlates(View& v) const {
    for (int p : plateNodes_) v.onPlates.push_back(bagOf(p));
    v.now = plan(v.wants, v.onPlates);
    for (size_t i = 0; i < v.wants.size(); ++i)
        if (v.now.plateOf[i] >= 0)
            for (size_t k = 0; k < kMaxKeys; ++k)
                v.need[k] += v.wants[i]->keys.missing(static_cast<int>(k),
                                                      v.onPlates[static_cast<size_t>(v.now.plateOf[i])]);
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const TappingObject& s = *nodes_[i].s;
        bool onTheWay = !nodes_[i].plate && usable(s) && !s.itemIsBurn &&
                        (s.startType == StartType::OnOther
                             ? s.startedTheItem
                             : s.willPerformActionOn == PerformingAction::OnItemAfterTimer && s.OnTheTimer);
        int key = onTheWay ? keyOnPlateFrom(static_cast<int>(i), s.indexOfActionToSelect, 0) : -1;
        if (key >= 0) ++v.coming[static_cast<size_t>(key)];
    }
    v.lands.assign(nodes_.size(), -1);
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (v.ready[i] && !nodes_[i].plate) v.lands[i] = landingNode(static_cast<int>(i));
}

// A finished plate that someone at the counter is waiting for.
Autoplayer::Move Autoplayer::serve(const View& v) const {
    if (!serving_) return {};
    int slot = 0;
    for (int p : plateNodes_) {
        const TappingObject& s = *nodes_[static_cast<size_t>(p)].s;
        const Recipe* r = recipe(s.myType);
        if (v.ready[static_cast<size_t>(p)] && s.startedTheItem && r && bagOf(p) == r->keys &&
            servedBy(v.waiting, s.myType, slot))
            return {Move::Serve, p};
    }
    return {};
}

// Burnt food blocks its station.
Autoplayer::Move Autoplayer::clearBurnt() const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].s->itemIsBurn && nodes_[i].s->doubleTapToReset && canPress(static_cast<int>(i)))
            return {Move::DoubleTap, static_cast<int>(i)};
    return {};
}

// A tap that puts an ingredient on a plate and brings the earliest customer's
// order furthest; bread before what goes on it; food about to burn first.
Autoplayer::Move Autoplayer::fillPlate(const View& v, std::vector<bool>& inTheWay) const {
    struct Candidate {
        int node = -1;
        std::vector<int> progress;
        size_t rank = 0;
        float burn = 0;
    } best;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        int t = v.lands[i];
        if (t < 0 || !nodes_[static_cast<size_t>(t)].plate) continue;
        auto q = static_cast<size_t>(std::find(plateNodes_.begin(), plateNodes_.end(), t) - plateNodes_.begin());
        int key = nodes_[static_cast<size_t>(t)].entryKey[static_cast<size_t>(nodes_[i].s->indexOfActionToSelect)];
        std::vector<Bag> after = v.onPlates;
        after[q].add(key);
        Plan then = plan(v.wants, after);
        if (!(then.progress > v.now.progress)) {
            if (!v.now.used[q] && v.need[static_cast<size_t>(key)] > 0) inTheWay[q] = true;
            continue;
        }
        size_t first = 0;
        while (then.progress[first] == v.now.progress[first]) ++first;
        const std::vector<int>& order = v.wants[first]->inOrder;
        auto rank = static_cast<size_t>(std::find(order.begin(), order.end(), key) - order.begin());
        const TappingObject& s = *nodes_[i].s;
        float burn = s.OnTheBurn && s.burnTimerImage ? s.burnTimerImage->fillAmount() : 0;
        if (best.node < 0 || then.progress > best.progress ||
            (then.progress == best.progress && (rank < best.rank || (rank == best.rank && burn > best.burn))))
            best = {static_cast<int>(i), then.progress, rank, burn};
    }
    if (best.node >= 0) return {Move::Tap, best.node};
    return {};
}

// Start cooking what the plates will need, for the earliest customer first.
Autoplayer::Move Autoplayer::startCooking(const View& v) const {
    for (size_t w = 0; w < v.wants.size(); ++w) {
        if (v.now.plateOf[w] < 0) continue;
        const Bag& have = v.onPlates[static_cast<size_t>(v.now.plateOf[w])];
        for (int key : v.wants[w]->inOrder) {
            auto k = static_cast<size_t>(key);
            if (v.wants[w]->keys.missing(key, have) == 0 || v.need[k] <= v.coming[k]) continue;
            for (size_t i = 0; i < nodes_.size(); ++i) {
                if (!v.ready[i] || nodes_[i].plate) continue;
                const TappingObject& s = *nodes_[i].s;
                int makes = -1;
                if (s.startType == StartType::Manual && s.willPerformActionOn == PerformingAction::OnItemAfterTimer &&
                    s.timerType != TimerType::None) {
                    makes = keyOnPlateFrom(static_cast<int>(i), s.indexOfActionToSelect, 0);
                } else if (int t = v.lands[i]; t >= 0 && !nodes_[static_cast<size_t>(t)].plate) {
                    const TappingObject& cooker = *nodes_[static_cast<size_t>(t)].s;
                    if (bagOf(t).size == 0 && !cooker.OnTheTimer && !cooker.itemIsBurn) {
                        const auto& entry = cooker.myActionList[static_cast<size_t>(s.indexOfActionToSelect)];
                        makes = keyOnPlateFrom(t, cooker.setMyIndexFromSuccessor ? entry.ChangeIndexOnSet
                                                                                 : cooker.indexOfActionToSelect, 0);
                    }
                }
                if (makes == key) return {Move::Tap, static_cast<int>(i)};
            }
        }
    }
    return {};
}

// Clear a plate that no waiting customer can use when it is in the way: a
// customer has no plate, or an ingredient somebody needs would land on it.
Autoplayer::Move Autoplayer::clearPlate(const View& v, const std::vector<bool>& inTheWay) const {
    int slot = 0;
    for (size_t q = 0; q < plateNodes_.size(); ++q) {
        int p = plateNodes_[q];
        const Node& n = nodes_[static_cast<size_t>(p)];
        if (v.now.used[q] || v.onPlates[q].size == 0 || !n.s->doubleTapToReset || !canPress(p)) continue;
        // Its first press would hand the plate to whoever waits for what it passes for.
        if (n.s->myType != OrderTpye::None && servedBy(v.waiting, n.s->myType, slot)) continue;
        bool blocks = inTheWay[q];
        for (size_t w = 0; w < v.wants.size() && !blocks; ++w)
            blocks = v.now.plateOf[w] < 0 && n.holds[static_cast<size_t>(v.wants[w] - recipes_.data())];
        if (blocks) return {Move::DoubleTap, p};
    }
    return {};
}

// --- playing --------------------------------------------------------------------

void Autoplayer::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_.frame(dt_);
        if (GameManager::Instance()->Timer) sawClock_ = true;
    }
}

void Autoplayer::press(int node) {
    const Node& n = nodes_[static_cast<size_t>(node)];
    engine::Camera* camera = engine::Camera::main();
    engine::Vec2 at = camera && n.box ? camera->worldToScreen(n.box->worldCentre()) : engine::Vec2{};
    engine::Input::feedPointerDown(at);
    frames(1);
    lastPress_[static_cast<size_t>(node)] = engine::Time::time();
    engine::Input::feedPointerUp(at);
    frames(1);
}

bool Autoplayer::closeCard() {
    for (const IntroductionCard* card : engine_.findComponents<IntroductionCard>()) {
        if (!card->showing) continue;
        engine::Camera* camera = engine::Camera::main();
        if (engine::Time::time() - card->shownAt < card->closableAfter || !camera || !card->panel) {
            frames(1);  // still looking at it
            return true;
        }
        engine::Vec2 at = camera->worldToScreen(card->panel->position());
        engine::Input::feedPointerDown(at);
        frames(1);
        engine::Input::feedPointerUp(at);
        frames(1);
        return true;
    }
    return false;
}

void Autoplayer::tap(const TappingObject& station) {
    if (int n = nodeOf(station); n >= 0) press(n);
}

void Autoplayer::perform(const Move& move) {
    switch (move.kind) {
        case Move::Serve: {
            int slot = 0;
            if (Customer* c = servedBy(waitingCustomers(), nodes_[static_cast<size_t>(move.node)].s->myType, slot))
                flights_.push_back({c, slot});
            press(move.node);
            break;
        }
        case Move::Tap: press(move.node); break;
        case Move::DoubleTap:
            press(move.node);
            press(move.node);
            break;
    }
}

void Autoplayer::step() {
    if (waitFrames_ > 0 || levelOver()) {
        --waitFrames_;
        frames(1);
        return;
    }
    if (closeCard()) return;
    Move move = decide();
    if (move.node >= 0) {
        perform(move);
        return;
    }
    waitFrames_ = std::max(0, static_cast<int>(std::lround(kGlance / dt_)) - 1);
    frames(1);
}

bool Autoplayer::levelOver() const {
    for (const engine::ObjectRef* popup : {&level_->LevelComplete, &level_->FinalPopUp, &level_->LevelFail})
        if (*popup && (*popup)->activeInHierarchy()) return true;
    const GameManager& gm = *GameManager::Instance();
    return sawClock_ && !gm.Timer && !gm.Tutorial;
}

LevelOutcome Autoplayer::play() {
    double limit = level_->level().timeOfLevel + kTutorialAllowance;
    double start = engine::Time::unscaledTime();
    while (!levelOver() && engine::Time::unscaledTime() - start < limit) step();
    double played = engine::Time::unscaledTime() - start;
    frames(static_cast<int>(std::ceil(kSettle / dt_)));
    LevelOutcome out = outcome();
    out.played = played;
    return out;
}

LevelOutcome Autoplayer::outcome() const {
    LevelOutcome out;
    out.level = GameManager::Instance()->SelectedLevel + 1;
    out.type = level_->level().myType;
    out.won = (level_->LevelComplete && level_->LevelComplete->activeInHierarchy()) ||
              (level_->FinalPopUp && level_->FinalPopUp->activeInHierarchy());
    out.timeLeft = level_->timer;
    out.ordersServed = level_->OrderServed;
    out.customersServed = level_->CustomerServed;
    out.coins = level_->coinsInLevel;
    return out;
}

}  // namespace tapkitchen
