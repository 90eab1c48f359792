#include "level/KitchenPlanner.h"

#include <algorithm>
#include <stdexcept>

#include "level/LevelHandling.h"
#include "level/OrderHandler.h"
#include "level/TappingObject.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace tapkitchen {

namespace {

// Hand-overs are followed this many stations deep when asking where an item ends up.
constexpr int kChainDepth = 6;

bool serves(const TappingObject& s) { return s.willPerformActionOn == PerformingAction::OnCharacter; }

bool usable(const TappingObject& s) { return s.AllowedForWork && s.gameObject().activeInHierarchy(); }

}  // namespace

// Ingredient keys with how often each is there.
struct KitchenPlanner::Bag {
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
struct KitchenPlanner::Node {
    TappingObject* s = nullptr;
    engine::BoxCollider2D* box = nullptr;
    bool plate = false;
    std::vector<int> targets;   // node of each actionPerfomOn entry, -1 for none
    std::vector<int> entryKey;  // key of each myActionList entry
    std::vector<bool> holds;    // plates, by order type: an entry for every key of the recipe
};

struct KitchenPlanner::Recipe {
    bool known = false;
    Bag keys;
    std::vector<int> inOrder;  // as the recipe lists them: bread before what goes on it
};

// Which plate each want is being made on, and how far it has got.
struct KitchenPlanner::Plan {
    std::vector<int> plateOf;   // per want: index into plateNodes_, -1 for none
    std::vector<int> progress;  // per want: keys in place, -1 without a plate
    std::vector<bool> used;     // per plate
};

// Ingredient keys by number, for quick counting.
struct KitchenPlanner::Keys {
    std::vector<std::string> names;

    int of(const std::string& name) {
        auto it = std::find(names.begin(), names.end(), name);
        if (it != names.end()) return static_cast<int>(it - names.begin());
        if (names.size() == kMaxKeys) throw std::runtime_error("the kitchen uses more ingredient keys than a player can follow");
        names.push_back(name);
        return static_cast<int>(names.size()) - 1;
    }
};

// The kitchen at a glance.
struct KitchenPlanner::View {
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

KitchenPlanner::KitchenPlanner(const LevelHandling& level, const OrderHandler& orders) : level_(level) {
    Keys keys;
    readRecipes(orders, keys);
    readNetwork(keys);
    lastPress_.assign(nodes_.size(), -1e9);
}

KitchenPlanner::~KitchenPlanner() = default;

void KitchenPlanner::readRecipes(const OrderHandler& orders, Keys& keys) {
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

void KitchenPlanner::readNetwork(Keys& keys) {
    stations_ = engine::Engine::get().findComponents<TappingObject>(true);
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


// --- the network ----------------------------------------------------------------

int KitchenPlanner::nodeOf(const TappingObject& s) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].s == &s) return static_cast<int>(i);
    return -1;
}

const KitchenPlanner::Recipe* KitchenPlanner::recipe(OrderTpye type) const {
    auto t = static_cast<size_t>(type);
    return t < recipes_.size() && recipes_[t].known ? &recipes_[t] : nullptr;
}

KitchenPlanner::Bag KitchenPlanner::bagOf(int node) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    Bag b;
    for (size_t e = 0; e < n.s->myActionList.size(); ++e)
        if (n.s->myActionList[e].actionPerformed) b.add(n.entryKey[e]);
    return b;
}

std::vector<std::string> KitchenPlanner::contents(const TappingObject& station) {
    std::vector<std::string> out;
    for (const auto& e : station.myActionList)
        if (e.actionPerformed) out.push_back(e.UpgradeString);
    std::sort(out.begin(), out.end());
    return out;
}

int KitchenPlanner::keyOnPlateFrom(int node, int index, int depth) const {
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

int KitchenPlanner::landingNode(int node) const {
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

TappingObject* KitchenPlanner::landing(const TappingObject& station) const {
    int n = nodeOf(station);
    int t = n < 0 ? -1 : landingNode(n);
    return t < 0 ? nullptr : nodes_[static_cast<size_t>(t)].s;
}

// --- what the player sees -------------------------------------------------------

bool KitchenPlanner::canPress(int node) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    const TappingObject& s = *n.s;
    // A station left `tapped` (held by the tutorial before its release came)
    // takes a press anyway: that one does not hit, but its release frees it.
    return usable(s) && s.enabled() && !s.stopMyWorking && !s.delivering && n.box;
}

bool KitchenPlanner::canSingleTap(int node, float frame) const {
    const TappingObject& s = *nodes_[static_cast<size_t>(node)].s;
    if (!s.hasTappingFunction || !s.itemIsReady || s.itemIsBurn || !canPress(node)) return false;
    // Two presses close together would clear the station instead.
    return !s.doubleTapToReset ||
           engine::Time::time() + frame - lastPress_[static_cast<size_t>(node)] > s.clickdelay + 1e-3;
}

Customer* KitchenPlanner::servedBy(const std::vector<Customer*>& waiting, OrderTpye type, int& slot) {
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

std::vector<Customer*> KitchenPlanner::waitingCustomers() const {
    std::vector<Customer*> waiting;
    for (const auto& ref : level_.customers)
        if (Customer* c = ref.get(); c && c->hasTime) waiting.push_back(c);
    return waiting;
}

std::vector<const KitchenPlanner::Recipe*> KitchenPlanner::wants(const std::vector<Customer*>& waiting) {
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

KitchenPlanner::Plan KitchenPlanner::plan(const std::vector<const Recipe*>& ws, const std::vector<Bag>& onPlates) const {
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

KitchenPlanner::Move KitchenPlanner::next(float frame) {
    View view = look(frame);
    if (Move m = serve(view); m.node >= 0) return m;
    if (Move m = clearBurnt(); m.node >= 0) return m;
    lookAtPlates(view);
    std::vector<bool> inTheWay(plateNodes_.size());
    if (Move m = fillPlate(view, inTheWay); m.node >= 0) return m;
    if (Move m = startCooking(view); m.node >= 0) return m;
    return clearPlate(view, inTheWay);
}

bool KitchenPlanner::tapMoves(int node) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    const TappingObject& s = *n.s;
    if (s.itemIsBurn) return s.doubleTapToReset && canPress(node);
    if (n.plate) return canPress(node) && bagOf(node).size > 0;
    if (!canSingleTap(node, 0)) return false;
    if (s.startType == StartType::Manual && s.willPerformActionOn == PerformingAction::OnItemAfterTimer &&
        s.timerType != TimerType::None)
        return true;
    return landingNode(node) >= 0;
}

bool KitchenPlanner::wantsClearing(int node) const {
    const Node& n = nodes_[static_cast<size_t>(node)];
    if (n.s->itemIsBurn) return true;
    int slot = 0;
    return n.plate && bagOf(node).size > 0 && !servedBy(waitingCustomers(), n.s->myType, slot);
}

engine::BoxCollider2D* KitchenPlanner::box(int node) const { return nodes_[static_cast<size_t>(node)].box; }

void KitchenPlanner::pressed(int node) { lastPress_[static_cast<size_t>(node)] = engine::Time::time(); }

void KitchenPlanner::sent(int plateNode) {
    int slot = 0;
    if (Customer* c = servedBy(waitingCustomers(), nodes_[static_cast<size_t>(plateNode)].s->myType, slot))
        flights_.push_back({c, slot});
}

KitchenPlanner::View KitchenPlanner::look(float frame) {
    View v;
    v.waiting = waitingCustomers();
    v.wants = wants(v.waiting);
    v.ready.resize(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) v.ready[i] = canSingleTap(static_cast<int>(i), frame);
    return v;
}

void KitchenPlanner::lookAtPlates(View& v) const {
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
KitchenPlanner::Move KitchenPlanner::serve(const View& v) const {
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
KitchenPlanner::Move KitchenPlanner::clearBurnt() const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].s->itemIsBurn && nodes_[i].s->doubleTapToReset && canPress(static_cast<int>(i)))
            return {Move::DoubleTap, static_cast<int>(i)};
    return {};
}

// A tap that puts an ingredient on a plate and brings the earliest customer's
// order furthest; bread before what goes on it; food about to burn first.
KitchenPlanner::Move KitchenPlanner::fillPlate(const View& v, std::vector<bool>& inTheWay) const {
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
KitchenPlanner::Move KitchenPlanner::startCooking(const View& v) const {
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
KitchenPlanner::Move KitchenPlanner::clearPlate(const View& v, const std::vector<bool>& inTheWay) const {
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

}  // namespace tapkitchen
