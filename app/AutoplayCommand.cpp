#include "app/AutoplayCommand.h"

#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/HeadlessGame.h"
#include "core/Restaurants.h"
#include "core/Saved.h"
#include "core/SavedKeys.h"

namespace tapkitchen {

namespace {

constexpr float kDt = 1.0f / 60.0f;

const char* typeName(LevelType type) {
    switch (type) {
        case LevelType::CustomerBased: return "CustomerBased";
        case LevelType::OrderBased: return "OrderBased";
        case LevelType::TimeBased: return "TimeBased";
    }
    return "?";
}

std::string secondsLeft(float timeLeft) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << timeLeft << " s";
    return s.str();
}

}  // namespace

AutoplayCommand::AutoplayCommand(std::string assetsDir, std::ostream& out, std::ostream& err, AutoplayOptions options)
    : assetsDir_(std::move(assetsDir)), out_(out), err_(err), options_(options) {}

int AutoplayCommand::levels(int scene, const std::vector<int>& levels) {
    return withOneMessage([&] { return playLevels(scene, levels.empty() ? allLevels(scene) : levels); });
}

int AutoplayCommand::restaurants() {
    return withOneMessage([&] { return playRestaurants(); });
}

int AutoplayCommand::withOneMessage(const std::function<int()>& command) {
    try {
        return command();
    } catch (const std::exception& e) {
        err_ << "tapkitchen autoplay: " << e.what() << "\n";
        return 1;
    }
}

std::vector<int> AutoplayCommand::allLevels(int scene) const {
    std::vector<int> all;
    HeadlessGame game(assetsDir_);
    game.startLevel(scene, 1);
    const int count = game.levelCount();
    for (int n = 1; n <= count; ++n) all.push_back(n);
    return all;
}

LevelOutcome AutoplayCommand::playLevel(HeadlessGame& game, int scene, int n, const std::string& what) {
    game.startLevel(scene, n);
    if (options_.hintsOff) Saved::write(SavedKeys::HintsOff, 1);
    Autoplayer player(game.engine(), kDt, options_.style);
    LevelOutcome r = player.play();
    for (const std::string& e : game.engine().errors()) {
        err_ << "tapkitchen autoplay: " << what << ": " << e << "\n";
        faults_ = true;
    }
    return r;
}

int AutoplayCommand::playLevels(int scene, const std::vector<int>& todo) {
    int won = 0, orders = 0, customers = 0, coins = 0;
    for (int n : todo) {
        HeadlessGame game(assetsDir_);
        LevelOutcome r = playLevel(game, scene, n, "level " + std::to_string(n));
        if (n == todo.front()) out_ << "level  type           result  time left  orders  customers  coins\n";
        out_ << std::setw(5) << r.level << "  " << std::left << std::setw(13) << typeName(r.type) << "  "
             << std::setw(6) << (r.won ? "won" : "failed") << std::right << "  " << std::setw(9)
             << secondsLeft(r.timeLeft) << "  " << std::setw(6) << r.ordersServed << "  " << std::setw(9)
             << r.customersServed << "  " << std::setw(5) << r.coins << "\n";
        won += r.won;
        orders += r.ordersServed;
        customers += r.customersServed;
        coins += r.coins;
    }
    if (todo.size() > 1)
        out_ << "won " << won << " of " << todo.size() << " levels: " << orders << " orders, " << customers
             << " customers, " << coins << " coins\n";
    return won == static_cast<int>(todo.size()) && !faults_ ? 0 : 1;
}

int AutoplayCommand::playRestaurants() {
    int won = 0, played = 0;
    std::vector<std::string> summaries;
    out_ << "restaurant  level  result  time left  coins  orders\n";
    for (const Restaurants::Row& row : Restaurants::all()) {
        HeadlessGame game(assetsDir_);
        if (!game.engine().scene(row.gameplay)) continue;
        summaries.push_back(playRestaurant(game, row.number, row.gameplay, won, played));
    }
    for (const std::string& s : summaries) out_ << s << "\n";
    out_ << "won " << won << " of " << played << " levels\n";
    return won == played && !faults_ ? 0 : 1;
}

std::string AutoplayCommand::playRestaurant(HeadlessGame& game, int restaurant, int scene, int& won, int& played) {
    int count = 1;  // known once the first level has started
    int restaurantWon = 0;
    LevelOutcome slowest;
    for (int n = 1; n <= count; ++n) {
        const std::string what = "restaurant " + std::to_string(restaurant) + " level " + std::to_string(n);
        LevelOutcome r = playLevel(game, scene, n, what);
        count = game.levelCount();
        out_ << std::setw(10) << restaurant << "  " << std::setw(5) << n << "  " << std::left << std::setw(6)
             << (r.won ? "won" : "lost") << std::right << "  " << std::setw(9) << secondsLeft(r.timeLeft) << "  "
             << std::setw(5) << r.coins << "  " << std::setw(6) << r.ordersServed << "\n";
        restaurantWon += r.won;
        if (n == 1 || r.timeLeft < slowest.timeLeft) slowest = r;
    }
    won += restaurantWon;
    played += count;
    return "restaurant " + std::to_string(restaurant) + ": won " + std::to_string(restaurantWon) + " of " +
           std::to_string(count) + " levels, slowest level " + std::to_string(slowest.level) + " with " +
           secondsLeft(slowest.timeLeft) + " left";
}

}  // namespace tapkitchen
