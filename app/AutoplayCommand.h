// `tapkitchen autoplay`: levels played headless by the Autoplayer, each line of
// the table one level, for level designers balancing the clock and the coins.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "core/Restaurants.h"

namespace tapkitchen {

class HeadlessGame;

// How the levels are played: the player's style, and whether the game's hints are off.
struct AutoplayOptions {
    PlayStyle style;
    bool hintsOff = false;
};

class AutoplayCommand {
public:
    // The table goes to `out`; problems, each on a line of its own, to `err`.
    AutoplayCommand(std::string assetsDir, std::ostream& out, std::ostream& err, AutoplayOptions options = {});

    // Plays levels of a gameplay scene (numbers from 1; none means all), each on a
    // fresh game, and prints one line per level and, for several, a summary.
    // Returns 0 only when every level was won.
    int levels(int scene, const std::vector<int>& levels);

    // The balance table: every level of every restaurant whose kitchen is in the
    // build list, in order, each restaurant on one fresh game (its levels share the
    // store, as one child's progress does). One line per level, a summary per
    // restaurant naming its slowest level (least time left), and the total.
    // Returns 0 only when every level was won.
    int restaurants();

private:
    // Runs the command; what it throws ends it with one message and status 1.
    int withOneMessage(const std::function<int()>& command);
    std::vector<int> allLevels(int scene) const;
    int playLevels(int scene, const std::vector<int>& todo);
    int playRestaurants();
    // One restaurant's rows, problems, summary and tallies (or why it stopped), played
    // on a game of its own.
    nlohmann::json playRestaurantAlone(const Restaurants::Row& row) const;
    // Plays every level of a restaurant on `game`, a row each, adds them to the
    // tallies and returns the restaurant's summary line.
    std::string playRestaurant(HeadlessGame& game, int restaurant, int scene, int& won, int& played);
    // Plays level n of a gameplay scene on `game`; problems the engine met on the
    // way are printed, each naming `what`, and make the command fail.
    LevelOutcome playLevel(HeadlessGame& game, int scene, int n, const std::string& what);

    std::string assetsDir_;
    std::ostream& out_;
    std::ostream& err_;
    AutoplayOptions options_;
    bool faults_ = false;
};

}  // namespace tapkitchen
