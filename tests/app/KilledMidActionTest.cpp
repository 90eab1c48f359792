// A player action killed at every moment it has written something. The game is
// played for real in a child process (the shipped scenes, presses and taps through
// the input path, the SQLite store), and the child is killed right after each
// single write of the action and after each group of them; the store it leaves
// holds all of the action or none of it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "core/GameManager.h"
#include "core/SelectedRestaurant.h"
#include "doubles/FakeAdverts.h"
#include "doubles/FakeAnalytics.h"
#include "doubles/FakeDevice.h"
#include "doubles/WatchedSavedValues.h"
#include "level/LevelHandling.h"
#include "level/SceneControllers.h"
#include "platform/Engine.h"
#include "platform/SqliteSavedValues.h"
#include "platform/Time.h"
#include "support/Press.h"
#include "support/TempDir.h"

namespace tapkitchen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Values = std::map<std::string, int32_t>;

constexpr float kDt = 0.02f;

void frames(engine::Engine& world, int n) {
    for (int i = 0; i < n; ++i) world.frame(kDt);
}

void press(engine::Engine& world, const std::string& path) { pressObject(world, path, kDt); }

// The child gives up rather than hang the test.
void playOn(const std::function<bool()>& done, const std::function<void()>& step) {
    while (!done()) {
        if (engine::Time::unscaledTime() > 300) _exit(4);
        step();
    }
}

// The BreakFast level selection, its shop open and the toaster's next level on offer.
void offerTheToaster(engine::Engine& world) {
    SelectedRestaurant::selectedTable() = 1;
    world.loadSceneNow(*world.scene(2));
    frames(world, 30);
    press(world, "Canvas/OpenShop");
    frames(world, 1);
    press(world, "Canvas/Shop/Toaster");
}

// BreakFast's first level, started as the level start button does (`change` may
// rewrite it first) and played by taps until `delivered` orders have landed; then
// the action: the level played to its end, until the last customer has walked off.
void winTheFirstLevel(engine::Engine& world, int delivered, const std::function<void(Levels&)>& change,
                      const std::function<void()>& begins) {
    SelectedRestaurant::selectedTable() = 1;
    GameManager::Instance()->SelectedLevel = 0;
    world.loadSceneNow(*world.scene(3));
    LevelHandling& level = *SceneControllers::levelHandling();
    if (change) change(level.ArrayOfAllLevels.at(0));
    Autoplayer player(world, kDt);
    playOn([&] { return level.OrderServed >= delivered; }, [&] { player.step(); });
    begins();
    playOn([&] { return player.levelOver(); }, [&] { player.step(); });
    player.frames(200);
}

struct Action {
    const char* name;
    Values saved;  // the saved game it starts from
    // Plays up to the action, calls `begins`, then plays the action to its end.
    std::function<void(engine::Engine& world, const std::function<void()>& begins)> play;
};
void PrintTo(const Action& a, std::ostream* os) { *os << a.name; }

// A child who has played before: sound set up, BreakFast's first level open and learnt.
const Values kBreakFastOpen = {{"IsFirstTime", 1}, {"Music", 1},       {"Volume", 1},         {"Vibration", 1},
                               {"Level1", 1},      {"Level1First", 1}, {"Level1Second", 1}, {"Tutorial0", 1}};

Values with(Values values, const Values& more) {
    values.insert(more.begin(), more.end());
    return values;
}

const Action kActions[] = {
    {"APurchase", with(kBreakFastOpen, {{"Coins", 40}}),
     [](engine::Engine& world, const std::function<void()>& begins) {
         offerTheToaster(world);
         begins();
         press(world, "Canvas/Purchase/Buy");
     }},
    {"ARewardedAdvert", kBreakFastOpen,
     [](engine::Engine& world, const std::function<void()>& begins) {
         offerTheToaster(world);
         press(world, "Canvas/Purchase/Buy");  // no coins: the advert is offered
         press(world, "Canvas/NotEnough/WatchAd");
         begins();
         press(world, "Canvas/WatchAd/Show");
         frames(world, 2);  // the reward comes once the video has been watched
     }},
    // The second toast pays its customer and reaches the level's target.
    {"AWonLevelOfCustomers", kBreakFastOpen,
     [](engine::Engine& world, const std::function<void()>& begins) { winTheFirstLevel(world, 1, {}, begins); }},
    // The first order wins; its customer, still waiting for the juice, is sent away
    // by the win and pays for the bread.
    {"AWonLevelOfOrders", kBreakFastOpen,
     [](engine::Engine& world, const std::function<void()>& begins) {
         winTheFirstLevel(
             world, 0,
             [](Levels& l) {
                 l.myType = LevelType::OrderBased;
                 l.orderInLevel = 1;
                 l.myCustomers = {{OrderTpye::bread, OrderTpye::juice}};
             },
             begins);
     }},
};

// One run of an action in a child process on a store of its own: how the child
// ended and, when it was not killed, the store when the action began and when it
// had ended, and the action's kill points.
struct ChildRun {
    int status = 0;
    json report;
};

ChildRun runInChild(const Action& action, const fs::path& dir, int killAt) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
        close(fds[0]);
        std::string message;
        std::unique_ptr<engine::SavedValues> store = engine::SqliteSavedValues::open(dir.string(), message);
        if (!message.empty()) _exit(2);
        for (const auto& [key, value] : action.saved) store->write(key, value);
        bool begun = false;
        int points = 0;
        doubles::WatchedSavedValues watched(*store, [&] {
            if (begun && ++points == killAt) raise(SIGKILL);
        });
        json report;
        // Never taken down: the child ends as a killed game would, with no scene ending after it.
        auto* adverts = new doubles::FakeAdverts;
        auto* analytics = new doubles::FakeAnalytics;
        auto* device = new doubles::FakeDevice;
        auto* world = new engine::Engine(TK_ASSETS_DIR, {&watched, adverts, analytics, device});
        action.play(*world, [&] {
            begun = true;
            report["before"] = store->all();
        });
        report["after"] = store->all();
        report["points"] = points;
        const std::string text = report.dump();
        if (::write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(fds[0]);
    ChildRun run;
    waitpid(child, &run.status, 0);
    run.report = json::parse(text, nullptr, false);
    return run;
}

using KilledMidAction = ::testing::TestWithParam<Action>;

TEST_P(KilledMidAction, KeepsAllOfTheActionOrNoneOfIt) {
    const Action& action = GetParam();
    const TempDir root("killed-mid-action");
    const ChildRun whole = runInChild(action, root.path() / "whole", 0);
    ASSERT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0) << "child status " << whole.status;
    const Values before = whole.report["before"], after = whole.report["after"];
    const int points = whole.report["points"];
    ASSERT_NE(before, after) << "the action changes nothing";

    std::string kept;
    for (int point = 1; point <= points; ++point) {
        SCOPED_TRACE("killed right after kill point " + std::to_string(point) + " of " + std::to_string(points));
        const fs::path dir = root.path() / std::to_string(point);
        const ChildRun run = runInChild(action, dir, point);
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) << "child status " << run.status;
        std::string message;
        const auto store = engine::SqliteSavedValues::open(dir.string(), message);
        ASSERT_NE(store, nullptr) << message;
        const Values left = store->all();
        EXPECT_TRUE(left == before || left == after) << "kept part of the action: " << json(left).dump()
                                                     << "\nbefore it: " << json(before).dump()
                                                     << "\nafter it:  " << json(after).dump();
        kept += left == after ? " all" : left == before ? " none" : " part";
    }
    RecordProperty("killPoints", points);
    std::cout << action.name << ": killed at each of its " << points << " kill points, keeping" << kept << "\n";
}

INSTANTIATE_TEST_SUITE_P(Actions, KilledMidAction, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
