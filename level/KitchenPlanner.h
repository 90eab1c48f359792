// What a player sees of the kitchen and the tap that helps most now. It reads
// the station network (who hands what to whom, which key lands on which plate)
// from the scene and looks only at what the screen shows: the orders in the
// customers' bubbles, what lies on each station, the cook and burn timers. The
// headless player taps what it says; the hint hand points at it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "level/Customer.h"
#include "level/OrderTpye.h"
#include "platform/BoxCollider2D.h"
#include "platform/Ref.h"

namespace tapkitchen {

class LevelHandling;
class OrderHandler;
class TappingObject;

class KitchenPlanner {
public:
    struct Move {
        enum Kind { Tap, DoubleTap, Serve } kind = Tap;
        int node = -1;  // none: nothing to do
    };

    // Reads the network of the stations in the current scene.
    KitchenPlanner(const LevelHandling& level, const OrderHandler& orders);
    ~KitchenPlanner();

    // The move that brings the earliest customer's order on furthest: serve a
    // finished plate, clear burnt food, fill a plate, start cooking, or clear a
    // plate in the way. `frame` is the time one step of the player takes.
    Move next(float frame);

    // A customer at the counter still has patience.
    bool someoneWaits() const { return !waitingCustomers().empty(); }

    // Stations by node.
    const std::vector<TappingObject*>& stations() const { return stations_; }
    // Stations that serve customers (plates, glasses).
    const std::vector<TappingObject*>& plates() const { return plates_; }
    int nodeOf(const TappingObject& s) const;
    engine::BoxCollider2D* box(int node) const;
    // The station a tap on `station` would put its item on now; null when the
    // tap moves nothing there.
    TappingObject* landing(const TappingObject& station) const;
    // The keys now on a station, one per filled entry, sorted.
    static std::vector<std::string> contents(const TappingObject& station);

    // The station takes a press now (unlocked, shown, not held, not flying an order).
    bool canPress(int node) const;
    // A single tap on the station does something now, `frame` after the present.
    bool canSingleTap(int node, float frame) const;
    // A tap on the station now moves the kitchen on: hands its item over, starts
    // cooking, serves a waiting customer, or (twice) clears burnt food or a plate.
    bool tapMoves(int node) const;
    // Clearing the station (a double tap) is what it needs: its food is burnt, or
    // it is a plate holding something nobody at the counter waits for.
    bool wantsClearing(int node) const;
    // Notes a press on the station, and for a plate the order it sends off, which
    // counts as delivered while it flies.
    void pressed(int node);
    void sent(int plateNode);
    // While off, plates are filled but not served (a kitchen lined up for a test
    // or a measurement).
    void setServing(bool on) { serving_ = on; }

private:
    static constexpr int kMaxKeys = 64;  // distinct ingredient keys a kitchen may use

    struct Bag;
    struct Node;
    struct Recipe;
    struct Plan;
    struct Keys;
    struct View;

    void readRecipes(const OrderHandler& orders, Keys& keys);
    void readNetwork(Keys& keys);

    int landingNode(int node) const;
    // The key an item handed on by `node` with entry index `index` ends up as on
    // a plate; -1 when it reaches none.
    int keyOnPlateFrom(int node, int index, int depth) const;
    Bag bagOf(int node) const;
    const Recipe* recipe(OrderTpye type) const;

    // What the player sees first: who waits for what, and which stations a tap moves.
    View look(float frame);
    // Then, when nothing is to be served or cleared: the plates and what is on its way to them.
    void lookAtPlates(View& view) const;
    Move serve(const View& view) const;
    Move clearBurnt() const;
    // `inTheWay` marks the plates an ingredient somebody needs would land on.
    Move fillPlate(const View& view, std::vector<bool>& inTheWay) const;
    Move startCooking(const View& view) const;
    Move clearPlate(const View& view, const std::vector<bool>& inTheWay) const;
    // The customers at the counter whose patience lasts, in order of arrival.
    std::vector<Customer*> waitingCustomers() const;
    // The outstanding orders of the customers at the counter, in order of arrival.
    std::vector<const Recipe*> wants(const std::vector<Customer*>& waiting);
    Plan plan(const std::vector<const Recipe*>& wants, const std::vector<Bag>& onPlates) const;
    static Customer* servedBy(const std::vector<Customer*>& waiting, OrderTpye type, int& slot);

    const LevelHandling& level_;
    std::vector<TappingObject*> stations_;
    std::vector<TappingObject*> plates_;
    std::vector<Node> nodes_;        // one per station, in the order of stations_
    std::vector<int> plateNodes_;    // node of each plate
    std::vector<Recipe> recipes_;    // by order type
    std::vector<double> lastPress_;  // per node, game time
    struct Flight {
        engine::Ref<Customer> customer;
        int slot;  // 1: first order, 2: second
    };
    std::vector<Flight> flights_;
    bool serving_ = true;
};

}  // namespace tapkitchen
