// `tapkitchen play` where it cannot play: one line saying why, and a non-zero
// exit status, before any window or saved game is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

// On a saved-game folder of the test's own: the player's real one may be in use
// by a game that is running, which would be refused first.
tapkitchen::ProgramRun playHeadless(const std::string& name, const std::string& arguments, bool emptyDisplay) {
    const std::string data = ::testing::TempDir() + "tk-play-data-" + name;
    const std::string env = (emptyDisplay ? "env DISPLAY= WAYLAND_DISPLAY= " : "env -u DISPLAY -u WAYLAND_DISPLAY ") +
                            std::string("XDG_DATA_HOME='") + data + "' '";
    return tapkitchen::runCommand(env + TK_TAPKITCHEN_BIN + "' play " + arguments + " 2>&1");
}

struct Refusal {
    const char* name;
    const char* script;  // written to a file for --script; nullptr for none
    const char* says;    // a part of the one line
    bool emptyDisplay = false;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalTest, SaysWhyInOneLine) {
    std::string arguments;
    if (GetParam().script) {
        const fs::path file = fs::path(::testing::TempDir()) / (std::string("tk-play-") + GetParam().name + ".json");
        std::ofstream(file) << GetParam().script;
        arguments = "--script '" + file.string() + "' --capture-at 1 -o '" + ::testing::TempDir() + "/tk-play-unused.png'";
    }
    tapkitchen::ProgramRun out = playHeadless(GetParam().name, arguments, GetParam().emptyDisplay);
    EXPECT_NE(out.status, 0);
    EXPECT_EQ(std::count(out.out.begin(), out.out.end(), '\n'), 1) << out.out;
    EXPECT_NE(out.out.find(GetParam().says), std::string::npos) << out.out;
}

INSTANTIATE_TEST_SUITE_P(
    Play, RefusalTest,
    ::testing::Values(Refusal{"NoDisplay", nullptr, "use tapkitchen run, screenshot, autoplay or validate"},
                      Refusal{"EmptyDisplay", nullptr, "no display", true},
                      Refusal{"CaptureWithoutDisplay", R"({"start": {"scene": 3}})", "no display"},
                      Refusal{"ScriptNotJson", "{ nope", "not a JSON object"},
                      Refusal{"StepsNotAList", R"({"steps": 3})", "steps must be a list"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
