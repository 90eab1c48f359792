// The game installed as a package installs it, into a folder of its own, and
// played from there with the source and build trees out of reach: bind-mounted
// over with an empty folder in a mount namespace of the test's own, so that a
// path into them that the program still knows finds nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace tapkitchen {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        if (runCommand("unshare --mount --map-root-user true 2>&1").status != 0)
            GTEST_SKIP() << "this machine gives no mount namespace to hide the source tree in";
        fs::create_directories(empty_);
        fs::create_directories(elsewhere_);
        const ProgramRun install =
            runCommand("'" TK_CMAKE "' --install '" TK_BINARY_DIR "' --prefix '" + prefix_.string() + "' 2>&1");
        ASSERT_EQ(install.status, 0) << install.out;
    }

    // The installed program run with ARGS (quoted for the shell) in a folder of
    // its own, standard error with standard output.
    ProgramRun play(const std::string& args) {
        const std::string hide = "mount --bind '" + empty_.string() + "' '" TK_BINARY_DIR "' && mount --bind '" +
                                 empty_.string() + "' '" TK_SOURCE_DIR "'";
        return runCommand("unshare --mount --map-root-user sh -c \"" + hide + " && cd '" + elsewhere_.string() + "' && '" +
                          (prefix_ / "games/tapkitchen").string() + "' " + args + "\" 2>&1");
    }

    TempDir root_{"installed"};
    const fs::path prefix_ = root_.path() / "prefix";
    const fs::path empty_ = root_.path() / "empty";
    const fs::path elsewhere_ = root_.path() / "elsewhere";
};

TEST_F(Installed, PlaysFromItsOwnDataAlone) {
    const ProgramRun version = play("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("tapkitchen [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;

    const ProgramRun validate = play("validate");
    EXPECT_EQ(validate.status, 0) << validate.out;
    EXPECT_NE(validate.out.find("ok scenes/MainMenu.json"), std::string::npos) << validate.out;

    const ProgramRun level = play("autoplay --scene 3 --level 1");
    EXPECT_EQ(level.status, 0) << level.out;

    // The same kitchen the build drew for the software centre, pixel for pixel.
    const ProgramRun shot = play("screenshot --scene 3 --at 8 -o kitchen.png");
    EXPECT_EQ(shot.status, 0) << shot.out;
    EXPECT_EQ(bytesOf(elsewhere_ / "kitchen.png"), bytesOf(TK_BINARY_DIR "/dist/screenshots/kitchen.png"));
}

// The menu entry starts the installed program, and it and the software centre's
// metadata pass the desktops' own checks.
TEST_F(Installed, MenuEntryStartsTheInstalledGame) {
    const fs::path entry = prefix_ / "share/applications/org.tapkitchen.TapKitchen.desktop";
    std::ifstream in(entry);
    std::string line;
    while (std::getline(in, line) && line.rfind("Exec=", 0) != 0) {}
    EXPECT_EQ(line, "Exec=" + (prefix_ / "games/tapkitchen").string() + " play");
    const ProgramRun desktop = runCommand("desktop-file-validate '" + entry.string() + "' 2>&1");
    EXPECT_EQ(desktop.status, 0) << desktop.out;
    EXPECT_EQ(desktop.out, "");
    const ProgramRun metainfo = runCommand("appstreamcli validate --no-net '" + prefix_.string() +
                                           "/share/metainfo/org.tapkitchen.TapKitchen.metainfo.xml' 2>&1");
    EXPECT_EQ(metainfo.status, 0) << metainfo.out;
    for (const char* size : {"16x16", "32x32", "48x48", "128x128", "256x256", "512x512"})
        EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/icons/hicolor" / size / "apps/tapkitchen.png")) << size;
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/icons/hicolor/scalable/apps/tapkitchen.svg"));
}

TEST_F(Installed, WithoutItsDataSaysWhereItLookedInOneLine) {
    const fs::path data = prefix_ / "share/games/tapkitchen";
    fs::rename(data, elsewhere_ / "data");
    const ProgramRun run = play("validate");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out, "tapkitchen: no game data found; looked in " + data.string() + ", " +
                           (prefix_ / "games/assets").string() + "\n");

    const ProgramRun given = play("--assets data validate");
    EXPECT_EQ(given.status, 0) << given.out;
    const ProgramRun wrong = play("--assets . validate");
    EXPECT_NE(wrong.status, 0);
    EXPECT_EQ(wrong.out, "tapkitchen: no game data found; looked in .\n");
}

}  // namespace
}  // namespace tapkitchen
