// `tapkitchen play` where it cannot play: one line saying why, and a non-zero
// exit status, before any window or saved game is touched.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string said;  // standard error and output together
};

// Runs the program with no display at all.
Outcome playHeadless(const std::string& arguments) {
    const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + TK_TAPKITCHEN_BIN + "' play " + arguments + " 2>&1";
    Outcome out;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), pipe)) out.said += buf.data();
    int raw = pclose(pipe);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

struct Refusal {
    const char* name;
    const char* script;  // written to a file for --script; nullptr for none
    const char* says;    // a part of the one line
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
    Outcome out = playHeadless(arguments);
    EXPECT_NE(out.status, 0);
    EXPECT_EQ(std::count(out.said.begin(), out.said.end(), '\n'), 1) << out.said;
    EXPECT_NE(out.said.find(GetParam().says), std::string::npos) << out.said;
}

INSTANTIATE_TEST_SUITE_P(
    Play, RefusalTest,
    ::testing::Values(Refusal{"NoDisplay", nullptr, "use tapkitchen run, screenshot, autoplay or validate"},
                      Refusal{"CaptureWithoutDisplay", R"({"start": {"scene": 3}})", "no display"},
                      Refusal{"ScriptNotJson", "{ nope", "not a JSON object"},
                      Refusal{"StepsNotAList", R"({"steps": 3})", "steps must be a list"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
