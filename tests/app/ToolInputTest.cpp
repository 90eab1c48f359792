// The tool-input table: files that `tapkitchen validate` and `tapkitchen run`
// take from designers and bug reports, each pushing a number or a nesting past
// what the tools hold. Each gets one message naming the file and the place, and
// a plain failure: never a crash, a hang or a silently changed value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunScript.h"

namespace tapkitchen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A scene whose one object holds `depth` objects, each inside the one before.
std::string nested(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "Box", "children": [)";
    text += R"({"name": "Toy"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

std::string repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// A script on the sandbox scene.
std::string sandbox(const std::string& steps, const std::string& more = "") {
    return R"({"start": {"scene": 99}, )" + more + R"("steps": [)" + steps + "]}";
}

struct ToolInput {
    const char* name;
    const char* tool;  // "validate" or "run"
    std::string file;  // its text
    std::string place;  // where in the file the message points
    std::string says;   // a part of the message
};
void PrintTo(const ToolInput& c, std::ostream* os) { *os << c.name; }

class ToolInputTest : public ::testing::TestWithParam<ToolInput> {};

TEST_P(ToolInputTest, OneMessageNamingTheFileAndThePlace) {
    const ToolInput& c = GetParam();
    const fs::path file = fs::path(::testing::TempDir()) / (std::string("tk-tool-input-") + c.name + ".json");
    std::ofstream(file) << c.file;
    // A hang ends here as a failure rather than as a stuck suite.
    const ProgramRun run = runCommand("timeout 120 '" + std::string(TK_TAPKITCHEN_BIN) + "' " + c.tool + " '" +
                                      file.string() + "' 2>/dev/null");
    EXPECT_EQ(run.status, 1) << "exit status 1, no crash, no hang: " << run.out.substr(0, 2000);

    std::vector<std::string> messages;
    if (std::string(c.tool) == "run") {
        const json report = json::parse(run.out, nullptr, false);
        ASSERT_FALSE(report.is_discarded()) << run.out.substr(0, 2000);
        EXPECT_EQ(report["ok"], false);
        for (const auto& e : report["errors"]) messages.push_back(e.get<std::string>());
    } else {
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) messages.push_back(line);
    }
    ASSERT_EQ(messages.size(), 1u) << run.out.substr(0, 2000);
    const std::string& m = messages[0];
    EXPECT_NE(m.find(file.string()), std::string::npos) << m;
    EXPECT_NE(m.find(c.place), std::string::npos) << m;
    EXPECT_NE(m.find(c.says), std::string::npos) << m;
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolInputTest,
    ::testing::Values(
        ToolInput{"NestedTenThousandDeep", "validate", nested(10000), "/objects/0" + repeated("/children/0", 100) + ": ",
                  "objects nest at most 100 deep"},
        ToolInput{"NumberBeyondADouble", "validate", "{\"objects\": [{\"name\": \"Toy\",\n \"position\": [1e830, 0]}]}",
                  "line 2, column 19", "number overflow parsing '1e830'"},
        ToolInput{"PositionBeyondAFloat", "validate", R"({"objects": [{"name": "Toy", "position": [1e300, 0]}]})",
                  "/objects/0/position", "1e+300 is out of range"},
        ToolInput{"ScriptNumberBeyondADouble", "run", R"({"steps": [{"wait": 1e830}]})", "line 1, column 25",
                  "number overflow parsing '1e830'"},
        ToolInput{"WaitOfAQuintillionSeconds", "run", sandbox(R"({"wait": 1e18})"), "step 1",
                  "wait takes at most 3600 seconds"},
        ToolInput{"TimeoutOf1e300Seconds", "run", sandbox(R"({"until": {"scene": 5}, "timeout": 1e300})"), "step 1",
                  "timeout takes at most 3600 seconds"},
        ToolInput{"FramesAtTheTopOf64Bits", "run", sandbox(R"({"frames": 9223372036854775807})"), "step 1",
                  "frames takes at most 216000"},
        ToolInput{"WaitAtATinyFrameTime", "run", sandbox(R"({"wait": 1})", R"("dt": 1e-300, )"), "step 1",
                  "more than 216000 frames"},
        ToolInput{"PrefsValueBeyond32Bits", "run", sandbox(R"({"frames": 1})", R"("prefs": {"Coins": 4294967336}, )"),
                  "prefs \"Coins\"", "from -2147483648 to 2147483647"},
        ToolInput{"SeedBeyond32Bits", "run", sandbox(R"({"frames": 1})", R"("seed": 1099511627776, )"), "seed",
                  "from -2147483648 to 4294967295"},
        ToolInput{"StartSceneBeyond32Bits", "run", R"({"start": {"scene": 4294967299}})", "start",
                  "no scene number 4294967299"},
        ToolInput{"AdvertReadinessNotAFlag", "run", sandbox(R"({"frames": 1})", R"("ads": {"banner": 3}, )"),
                  "ads.banner", "true or false"},
        ToolInput{"PointerBeyondAFloat", "run", sandbox(R"({"pointer": "down", "world": [1e300, 0]})"), "step 1",
                  "1e+300 is out of range"},
        ToolInput{"CallArgumentBeyond32Bits", "run",
                  R"({"start": {"scene": 2}, "steps": [{"call": "_2Selection.SelectedLevel", "args": [4294967296, 1, 12]}]})",
                  "step 1", "argument 1 is out of range"},
        // The step is quoted shortened in the message, never cut inside a letter.
        ToolInput{"LongPathOfTwoByteLetters", "run", sandbox(R"({"tap": ")" + repeated("é", 60) + R"("})"),
                  "step 1", "no object at the path"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
