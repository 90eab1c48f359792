// Which folder the program reads its scene data from when it is not told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/GameData.h"
#include "support/TempDir.h"

namespace tapkitchen {
namespace {

namespace fs = std::filesystem;

struct Layout {
    const char* name;
    bool installed, beside;  // which of the two folders holds a build list
    const char* found;       // the folder read, relative to the test's root; "" for none
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

class GameDataFolders : public ::testing::TestWithParam<Layout> {};

// Both folders are created in every case and only build.json comes and goes, so the test shows
// that the build list decides and not the mere presence of a folder.
TEST_P(GameDataFolders, ReadsTheFirstThatHoldsABuildList) {
    const Layout& l = GetParam();
    TempDir root("game-data");
    fs::create_directories(root.path() / "games/assets");
    fs::create_directories(root.path() / "share/games/tapkitchen");
    if (l.installed) std::ofstream(root.path() / "share/games/tapkitchen/build.json") << "{}";
    if (l.beside) std::ofstream(root.path() / "games/assets/build.json") << "{}";

    // The second argument is relative to the program's own folder: from games/,
    // "../share/games/tapkitchen" becomes share/games/tapkitchen under the root. The other
    // candidate is the assets folder beside the program.
    const auto folders = gameDataFolders(root.path() / "games/tapkitchen", "../share/games/tapkitchen");
    // The order matters as well as the content: the installed folder comes first, which is why the
    // Both case expects share.
    ASSERT_EQ(folders, (std::vector<fs::path>{root.path() / "share/games/tapkitchen", root.path() / "games/assets"}));
    const auto found = findGameData(folders);
    if (*l.found)
        EXPECT_EQ(found, root.path() / l.found);
    else
        EXPECT_FALSE(found);
}

// GoogleTest takes these names into the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, GameDataFolders,
                         ::testing::Values(Layout{"Both", true, true, "share/games/tapkitchen"},
                                           Layout{"Installed", true, false, "share/games/tapkitchen"},
                                           Layout{"BuildTree", false, true, "games/assets"},
                                           Layout{"Neither", false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameData, TheMessageNamesEveryFolderLookedIn) {
    EXPECT_EQ(noGameData({"/p/share/games/tapkitchen", "/p/games/assets"}),
              "no game data found; looked in /p/share/games/tapkitchen, /p/games/assets");
}

}  // namespace
}  // namespace tapkitchen
