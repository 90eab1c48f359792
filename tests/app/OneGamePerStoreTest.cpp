// One running game per saved game: while a game holds the saved game of a folder,
// a second one started on that folder, in a window or headless, says so in one
// line and stops, and the first plays on. Once the first has gone, the next
// start plays on its progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunScript.h"
#include "platform/SqliteSavedValues.h"
#include "support/TempDir.h"

namespace tapkitchen {
namespace {

namespace fs = std::filesystem;

TEST(OneGamePerStore, ASecondGameOnTheSameSavedGameSaysSoInOneLineAndStops) {
    const TempDir root("one-game");
    const fs::path saves = root.path() / "saves", script = root.path() / "script.json";
    std::ofstream(script) << nlohmann::json{{"data-dir", saves.string()}, {"steps", {{{"frames", 1}}}}}.dump();

    std::string message;
    auto playing = engine::SqliteSavedValues::open(saves.string(), message);  // the game the child is playing
    ASSERT_NE(playing, nullptr) << message;
    playing->write("Coins", 40);
    const std::string said = "The game is already running with the saved game in " + saves.string() +
                             "; this copy stops, so that the two never write over each other's progress.\n";

    ProgramRun run = runProgram("run '" + script.string() + "' 2>&1 >/dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "tapkitchen run: " + said);
    // Without a display a window could not open either: the saved game is what stops it.
    ProgramRun play = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 '" + std::string(TK_TAPKITCHEN_BIN) +
                                 "' play --data-dir '" + saves.string() + "' 2>&1");
    EXPECT_EQ(play.status, 1);
    EXPECT_EQ(play.out, "tapkitchen play: " + said);

    playing->write("Coins", 45);  // the first game plays on undisturbed
    playing.reset();
    run = runProgram("run '" + script.string() + "'");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(nlohmann::json::parse(run.out, nullptr, false)["prefs"]["Coins"], 45);
}

}  // namespace
}  // namespace tapkitchen
