/*
 * Plays levels headless and prints them as tables, in two ways. Chosen levels of one scene run one
 * after another in this process, each on a game of its own. The restaurant table forks a child per
 * restaurant, which plays its levels on one shared game and sends rows and tallies back through a
 * pipe as JSON. Both ways go through playLevel, whose engine errors set faults_ and so turn the
 * exit status to 1 even when all levels are won.
 */
#include "app/AutoplayCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <stdexcept>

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

// Number and unit form one string, so the caller's setw pads them as a single column.
std::string secondsLeft(float timeLeft) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << timeLeft << " s";
    return s.str();
}

}  // namespace

// Both streams are kept by reference and have to outlive the command.
AutoplayCommand::AutoplayCommand(std::string assetsDir, std::ostream& out, std::ostream& err, AutoplayOptions options)
    : assetsDir_(std::move(assetsDir)), out_(out), err_(err), options_(options) {}

int AutoplayCommand::levels(int scene, const std::vector<int>& levels) {
    // The levels are counted inside the lambda, so a scene that cannot be started also ends in the
    // one message and status 1.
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
    // The count comes from a loaded scene, so level 1 is started on a game that is dropped again.
    game.startLevel(scene, 1);
    const int count = game.levelCount();
    for (int n = 1; n <= count; ++n) all.push_back(n);
    return all;
}

LevelOutcome AutoplayCommand::playLevel(HeadlessGame& game, int scene, int n, const std::string& what) {
    game.startLevel(scene, n);
    // Written for each level because playLevels gives each one a fresh game.
    if (options_.hintsOff) Saved::write(SavedKeys::HintsOff, 1);
    // Comes after startLevel, since the player reads its stations and recipes from the loaded
    // scene.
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
        // The heading waits for the first result, so a scene that fails to start leaves no empty
        // table behind.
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

namespace {

// write() may take fewer bytes than offered, so the rest is offered again from where it stopped.
// On an error it gives up, and the reader is left with a text that does not parse as JSON.
void writeAll(int fd, const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n <= 0) return;
        at += static_cast<size_t>(n);
    }
}

// Reads until end of file, which a pipe reports once each copy of its write end is closed. An
// error also ends it, with whatever has arrived.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    return text;
}

}  // namespace

// Restaurants share nothing (each plays on a fresh game of its own), so each plays
// in a process of its own, all at once, and the table is put together in order.
int AutoplayCommand::playRestaurants() {
    struct Run {
        int restaurant;
        pid_t pid;
        int from;
    };
    std::vector<Run> runs;
    for (const Restaurants::Row& row : Restaurants::all()) {
        int pipe[2];
        if (::pipe(pipe) != 0) throw std::runtime_error("cannot start the restaurants' runs");
        const pid_t pid = ::fork();
        if (pid < 0) throw std::runtime_error("cannot start the restaurants' runs");
        if (pid == 0) {
            ::close(pipe[0]);
            // The child must not get back into the loop, where it would fork restaurants itself.
            // Leaving through _exit also keeps it from flushing output buffers copied from the
            // parent.
            writeAll(pipe[1], playRestaurantAlone(row).dump());
            ::_exit(0);
        }
        ::close(pipe[1]);
        // The parent has to give up its write end first, or readAll would wait for an end of file
        // that cannot come.
        runs.push_back({row.number, pid, pipe[0]});
    }
    // Each child is read and waited for before the first result is examined, so a failure thrown
    // below leaves none of them behind.
    std::vector<nlohmann::json> results;
    for (const Run& run : runs) {
        // Reading comes before waitpid: a child with more text than the pipe holds blocks until it
        // is read, and both sides would hang the other way round. Parsing is told not to throw, so
        // a broken text becomes a value that fails the is_object test.
        results.push_back(nlohmann::json::parse(readAll(run.from), nullptr, false));
        ::close(run.from);
        ::waitpid(run.pid, nullptr, 0);
    }
    int won = 0, played = 0;
    std::vector<std::string> summaries;
    out_ << "restaurant  level  result  time left  coins  orders\n";
    for (size_t i = 0; i < runs.size(); ++i) {
        const nlohmann::json& r = results[i];
        if (!r.is_object())
            throw std::runtime_error("restaurant " + std::to_string(runs[i].restaurant) + "'s run ended before its table");
        if (r.value("skipped", false)) continue;
        out_ << r["rows"].get<std::string>();
        err_ << r["problems"].get<std::string>();
        // A failed run carries no tallies, so this has to come before they are read. Its rows and
        // problems are already printed, which shows how far it got.
        if (r.contains("failure")) throw std::runtime_error(r["failure"].get<std::string>());
        summaries.push_back(r["summary"]);
        won += r["won"].get<int>();
        played += r["played"].get<int>();
        faults_ = faults_ || r.value("faults", false);
    }
    for (const std::string& s : summaries) out_ << s << "\n";
    out_ << "won " << won << " of " << played << " levels\n";
    return won == played && !faults_ ? 0 : 1;
}

nlohmann::json AutoplayCommand::playRestaurantAlone(const Restaurants::Row& row) const {
    std::ostringstream rows, problems;
    // A second command that writes into strings keeps the children's output from mixing, and its
    // faults_ starts clear, so the flag sent back is this restaurant's own.
    AutoplayCommand alone(assetsDir_, rows, problems, options_);
    nlohmann::json r;
    try {
        HeadlessGame game(assetsDir_);
        if (!game.engine().scene(row.gameplay)) return {{"skipped", true}};
        int won = 0, played = 0;
        // The tallies are set when the whole restaurant has been played. An exception on the way
        // sends the reason back instead, along with the rows so far.
        r["summary"] = alone.playRestaurant(game, row.number, row.gameplay, won, played);
        r["won"] = won;
        r["played"] = played;
    } catch (const std::exception& e) {
        r["failure"] = e.what();
    }
    r["rows"] = rows.str();
    r["problems"] = problems.str();
    r["faults"] = alone.faults_;
    return r;
}

std::string AutoplayCommand::playRestaurant(HeadlessGame& game, int restaurant, int scene, int& won, int& played) {
    int count = 1;  // known once the first level has started
    int restaurantWon = 0;
    LevelOutcome slowest;
    for (int n = 1; n <= count; ++n) {
        const std::string what = "restaurant " + std::to_string(restaurant) + " level " + std::to_string(n);
        LevelOutcome r = playLevel(game, scene, n, what);
        // This moves the loop's own bound: with 12 levels, the first pass runs with a count of 1,
        // then the count becomes 12 and the loop goes on.
        count = game.levelCount();
        out_ << std::setw(10) << restaurant << "  " << std::setw(5) << n << "  " << std::left << std::setw(6)
             << (r.won ? "won" : "lost") << std::right << "  " << std::setw(9) << secondsLeft(r.timeLeft) << "  "
             << std::setw(5) << r.coins << "  " << std::setw(6) << r.ordersServed << "\n";
        restaurantWon += r.won;
        // The first level fills slowest before it is compared with anything; on a tie the earlier
        // level stays.
        if (n == 1 || r.timeLeft < slowest.timeLeft) slowest = r;
    }
    won += restaurantWon;
    // The loop has run to its end here, so count equals the levels played. An exception on the way
    // leaves both tallies unchanged.
    played += count;
    return "restaurant " + std::to_string(restaurant) + ": won " + std::to_string(restaurantWon) + " of " +
           std::to_string(count) + " levels, slowest level " + std::to_string(slowest.level) + " with " +
           secondsLeft(slowest.timeLeft) + " left";
}

}  // namespace tapkitchen
