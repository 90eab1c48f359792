// A player for headless runs (`tapkitchen autoplay`, tests). It looks at the
// kitchen the way a child does (the orders in the customers' bubbles, what lies
// on each station, the cook and burn timers) and taps stations through the real
// input path until the level ends. It knows no restaurant: it reads the station
// network (who hands what to whom, which key lands on which plate) from the
// scene, so it plays any kitchen built from stations.
#pragma once

#include <string>
#include <vector>

#include "level/Customer.h"  // a flight's Ref<Customer> names the customer's type
#include "level/LevelType.h"
#include "level/OrderTpye.h"
#include "platform/Engine.h"
#include "platform/Ref.h"

namespace tapkitchen {

class LevelHandling;
class OrderHandler;
class TappingObject;

// How a level went.
struct LevelOutcome {
    int level = 0;  // as the player counts, from 1
    LevelType type = LevelType::CustomerBased;
    bool won = false;
    float timeLeft = 0;
    int ordersServed = 0;
    int customersServed = 0;
    int coins = 0;  // earned in this level
    double played = 0;  // seconds of game time
};

class Autoplayer {
public:
    // Plays the level of the scene loaded in `engine`, at a fixed frame time.
    Autoplayer(engine::Engine& engine, float dt);
    ~Autoplayer();

    // One move when one helps (a tap or a double tap), else a moment's wait.
    void step();
    // A result popup shows, or the clock has stopped outside the tutorial.
    bool levelOver() const;
    // Steps until the level is over (giving up after the level's time and enough
    // for a tutorial), then lets the last coins arrive.
    LevelOutcome play();

    // While off, plates are filled but not served (a kitchen lined up for a test
    // or a measurement).
    void setServing(bool on) { serving_ = on; }

    // The finger: press inside the station's box, one frame, release, one frame.
    void tap(const TappingObject& station);
    void frames(int count);

    const std::vector<TappingObject*>& stations() const { return stations_; }
    // Stations that serve customers (plates, glasses).
    const std::vector<TappingObject*>& plates() const { return plates_; }
    // The station a tap on `station` would put its item on now; null when the
    // tap moves nothing there.
    TappingObject* landing(const TappingObject& station) const;
    // The keys now on a station, one per filled entry, sorted.
    static std::vector<std::string> contents(const TappingObject& station);

    LevelHandling& level() const { return *level_; }

private:
    struct Bag;
    struct Node;
    struct Recipe;
    struct Move;
    struct Plan;
    struct Keys;
    struct View;

    void readRecipes(const OrderHandler& orders, Keys& keys);
    void readNetwork(Keys& keys);

    int nodeOf(const TappingObject& s) const;
    int landingNode(int node) const;
    // The key an item handed on by `node` with entry index `index` ends up as on
    // a plate; -1 when it reaches none.
    int keyOnPlateFrom(int node, int index, int depth) const;
    Bag bagOf(int node) const;
    const Recipe* recipe(OrderTpye type) const;

    LevelOutcome outcome() const;
    Move decide();
    Move tutorialMove();
    // What the player sees first: who waits for what, and which stations a tap moves.
    View look();
    // Then, when nothing is to be served or cleared: the plates and what is on its way to them.
    void lookAtPlates(View& view) const;
    Move serve(const View& view) const;
    Move clearBurnt() const;
    // `inTheWay` marks the plates an ingredient somebody needs would land on.
    Move fillPlate(const View& view, std::vector<bool>& inTheWay) const;
    Move startCooking(const View& view) const;
    Move clearPlate(const View& view, const std::vector<bool>& inTheWay) const;
    void perform(const Move& move);
    // The customers at the counter whose patience lasts, in order of arrival.
    std::vector<Customer*> waitingCustomers() const;
    // The outstanding orders of the customers at the counter, in order of arrival.
    std::vector<const Recipe*> wants(const std::vector<Customer*>& waiting);
    Plan plan(const std::vector<const Recipe*>& wants, const std::vector<Bag>& onPlates) const;
    bool canPress(int node) const;
    bool canSingleTap(int node) const;
    static Customer* servedBy(const std::vector<Customer*>& waiting, OrderTpye type, int& slot);
    void press(int node);
    // The card that opens a level with something new: looked at, then tapped away.
    bool closeCard();

    engine::Engine& engine_;
    float dt_;
    LevelHandling* level_ = nullptr;
    std::vector<TappingObject*> stations_;
    std::vector<TappingObject*> plates_;
    std::vector<Node> nodes_;      // one per station, in the order of stations_
    std::vector<int> plateNodes_;  // node of each plate
    std::vector<Recipe> recipes_;  // by order type
    std::vector<double> lastPress_;  // per node, game time
    struct Flight {
        engine::Ref<Customer> customer;
        int slot;  // 1: first order, 2: second
    };
    std::vector<Flight> flights_;
    bool serving_ = true;
    bool sawClock_ = false;
    int waitFrames_ = 0;
};

}  // namespace tapkitchen
