// A player for headless runs (`tapkitchen autoplay`, tests). It looks at the
// kitchen the way a child does (the orders in the customers' bubbles, what lies
// on each station, the cook and burn timers) and taps stations through the real
// input path until the level ends. It knows no restaurant: its KitchenPlanner
// reads the station network from the scene, so it plays any kitchen built from
// stations. It may also play as a child who needs help, tapping only where the
// hint hand points, and at a child's pace.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/KitchenPlanner.h"
#include "level/LevelType.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "tutorial/IntroductionCard.h"

namespace tapkitchen {

class LevelHandling;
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

// How the player plays.
struct PlayStyle {
    double pace = 0;           // seconds it waits after each tap, as a young child does
    bool followsHints = false;  // taps only where the pointing hand shows, as a child who needs help does
};

class Autoplayer {
public:
    // Plays the level of the scene loaded in `engine`, at a fixed frame time.
    Autoplayer(engine::Engine& engine, float dt, PlayStyle style = {});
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
    void setServing(bool on) { planner_->setServing(on); }

    // The finger: press inside the station's box, one frame, release, one frame.
    void tap(const TappingObject& station);
    void frames(int count);

    const std::vector<TappingObject*>& stations() const { return planner_->stations(); }
    // Stations that serve customers (plates, glasses).
    const std::vector<TappingObject*>& plates() const { return planner_->plates(); }
    // The station a tap on `station` would put its item on now; null when the
    // tap moves nothing there.
    TappingObject* landing(const TappingObject& station) const { return planner_->landing(station); }
    // The keys now on a station, one per filled entry, sorted.
    static std::vector<std::string> contents(const TappingObject& station) { return KitchenPlanner::contents(station); }

    LevelHandling& level() const { return *level_; }

private:
    using Move = KitchenPlanner::Move;

    LevelOutcome outcome() const;
    Move decide();
    // The station under the pointing hand of the guide or the hint, as a child sees it.
    Move followHand();
    void perform(const Move& move);
    void press(int node);
    // The card that opens a level with something new: looked at, then tapped away.
    bool closeCard();

    engine::Engine& engine_;
    float dt_;
    PlayStyle style_;
    LevelHandling* level_ = nullptr;
    std::unique_ptr<KitchenPlanner> planner_;
    engine::Ref<IntroductionCard> card_;  // the kitchen's card, found once (hidden until a level shows it)
    bool sawClock_ = false;
    int waitFrames_ = 0;
};

}  // namespace tapkitchen
