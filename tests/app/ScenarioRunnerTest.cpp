// Drives the real `tapkitchen run` program on the sandbox scene (99), the way
// level designers and bug reports do, and reads its report.
#include "app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/RunCommand.h"

namespace tapkitchen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test builds a scenario script as JSON, writes it into a temporary directory of its own, has
// the program run it as a child process and checks the exit status and the JSON report. The
// fixture's run() overloads form the path: the one that takes JSON writes the script and hands its
// path to the other, which keeps stdout and stderr apart and parses stdout. A script that is
// refused or stopped must give status 1 and a report with ok false and one error. A wait that
// times out must leave the status at 0 and show up in the timeouts list instead.
struct RunResult {
    int status = -1;  // the exit status; -1 when the program did not exit by itself
    std::string out, err;
    json report;      // discarded when the output is not JSON
};

class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the template has to be a writable string that
        // ends in them; afterwards tmpl holds the name of the new directory.
        std::string tmpl = (fs::temp_directory_path() / "tk-runner-test-XXXXXX").string();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty dir_.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the program opens it.
        std::ofstream(p) << text;
        return p.string();
    }

    // Stderr goes to a file of its own, so that messages there cannot mix with the JSON on stdout.
    // The single quotes carry spaces in paths through the shell; a path must not hold a single
    // quote itself.
    RunResult run(const std::string& scriptPath) {
        fs::path errFile = dir_ / "stderr.txt";
        std::string cmd = std::string("'") + TK_TAPKITCHEN_BIN + "' run '" + scriptPath + "' 2>'" + errFile.string() + "'";
        const ProgramRun program = runCommand(cmd);
        RunResult r;
        r.status = program.status;
        r.out = program.out;
        std::ifstream in(errFile);
        std::stringstream err;
        err << in.rdbuf();
        r.err = err.str();
        // With exceptions turned off, a failed parse does not throw, so the test can still show
        // the status and what the program said.
        r.report = json::parse(r.out, nullptr, false);
        return r;
    }

    // The name is fixed, so a later call replaces the script of an earlier one; a test that needs
    // several scripts side by side names them through write().
    RunResult run(const json& script) { return run(write("script.json", script.dump())); }

    // A script on the sandbox scene with these steps.
    static json sandbox(json steps) { return {{"start", {{"scene", 99}}}, {"steps", std::move(steps)}}; }

    // Adds up the comparisons, each 1 for a matching clip and 0 otherwise: buttonClick, sizzle,
    // buttonClick gives 2 for buttonClick. The report is const, so indexing cannot add a missing
    // key; it must already have a sounds list.
    static int plays(const json& report, const std::string& clip) {
        int n = 0;
        for (const auto& s : report["sounds"]) n += s["clip"] == clip;
        return n;
    }

    // Unique to one test, so tests that run at the same time do not share files. It holds the
    // scripts, stderr.txt and the data-dir of the test that asks for one.
    fs::path dir_;
};

// Seed, dt and the saved values are all fixed in the script, and the steps mix waits, presses, a
// tap, a looped sound and a snapshot.
TEST_F(ScenarioRunnerTest, SameScriptAndSeedGiveTheSameReportByteForByte) {
    json script = sandbox({{{"wait", 0.3}},
                           {{"press", "Canvas/ClickButton"}},
                           {{"tap", "Kitchen/Toaster"}},
                           {{"press", "Canvas/CheerButton"}},
                           {{"call", "SoundManager.PlayLoop"}, {"args", {"sizzle"}}},
                           {{"snapshot", "after-cheer"}},
                           {{"wait", 0.5}}});
    script["seed"] = 7;
    script["dt"] = 0.02;
    script["prefs"] = {{"Coins", 40}};
    // Plain strings in braces become a JSON list; a key and value in braces of their own, as for
    // prefs above, become an object.
    script["dump"] = {"SoundManager", "AudioSource"};
    script["objects"] = {"Canvas/ClickButton", "SoundManager.PS"};
    std::string path = write("script.json", script.dump());

    // Both runs read the one file written above, so a difference in their output cannot come from
    // the script.
    RunResult first = run(path), second = run(path);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.report["ok"], true);
    EXPECT_EQ(plays(first.report, "buttonClick"), 1);
    EXPECT_EQ(plays(first.report, "sizzle"), 1);
    EXPECT_TRUE(first.report["snapshots"].contains("after-cheer"));
    EXPECT_EQ(first.report["objects"]["SoundManager.PS"]["components"]["ParticleEffect"]["plays"], 1);
    EXPECT_EQ(first.out, second.out);
}

// Steps are counted from 1, so the tap is step 2. The call after it would leave a buttonClick
// among the sounds if it ran.
TEST_F(ScenarioRunnerTest, AMissingObjectStopsTheRunAndNamesTheStep) {
    RunResult r = run(sandbox({{{"wait", 0.1}}, {{"tap", "Kitchen/Fridge"}}, {{"call", "SoundManager.ButtonSound"}}}));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.report["ok"], false);
    // Fatal, because with no entry in the list the conversion to a string below would throw.
    ASSERT_EQ(r.report["errors"].size(), 1u);
    std::string error = r.report["errors"][0];
    EXPECT_NE(error.find("step 2"), std::string::npos) << error;
    EXPECT_NE(error.find("Kitchen/Fridge"), std::string::npos) << error;
    EXPECT_EQ(plays(r.report, "buttonClick"), 0) << "no step runs after the failing one";
}

// The one step can run, so the error has to come from the top-level objects list. A crash would
// not give the status 1 expected here.
TEST_F(ScenarioRunnerTest, AMissingObjectToReportFailsTheRunWithoutACrash) {
    json script = sandbox({{{"frames", 1}}});
    script["objects"] = {"Kitchen/Fridge"};
    RunResult r = run(script);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.report["ok"], false);
    ASSERT_EQ(r.report["errors"].size(), 1u);
    EXPECT_NE(r.report["errors"][0].get<std::string>().find("Kitchen/Fridge"), std::string::npos) << r.report["errors"][0];
}

// These cases use the overload that takes a path, since a missing file, a folder or broken JSON
// cannot be built as a JSON value.
TEST_F(ScenarioRunnerTest, AScriptThatCannotRunFailsWithOneClearMessage) {
    struct Case {
        const char* name;
        std::string path;
        const char* message;
    };
    // Filling the table writes the files, so it has to happen inside the test, after SetUp has
    // made dir_. They all exist before the first run, hence the different names.
    const Case cases[] = {
        {"missing file", (dir_ / "absent.json").string(), "cannot open"},
        {"folder", dir_.string(), "folder"},
        {"malformed JSON", write("broken.json", R"({"steps": [ {"wait": 1}, )"), "not valid JSON"},
        {"unknown step key", write("unknown.json", sandbox({{{"wait", 0.1}}, {{"jump", 1}}}).dump()),
         "step 2 {\"jump\":1}: unknown step key \"jump\""},
        {"objects beside a wait", write("objects.json", sandbox({{{"wait", 0.1}, {"objects", json::array()}}}).dump()),
         "only a snapshot takes its own objects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run(c.path);
        EXPECT_EQ(r.status, 1);
        ASSERT_FALSE(r.report.is_discarded()) << r.out;
        EXPECT_EQ(r.report["ok"], false);
        ASSERT_EQ(r.report["errors"].size(), 1u);
        EXPECT_NE(r.report["errors"][0].get<std::string>().find(c.message), std::string::npos) << r.report["errors"][0];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// A press that reaches nothing is no error: both runs end with status 0 and only the count of
// clicks differs. The second row shows that the same steps do click an open button, so the 0 does
// not come from steps that never work.
TEST_F(ScenarioRunnerTest, APressBehindACurtainReachesNoButton) {
    struct Case {
        const char* button;
        int clicks;
    };
    for (const Case& c : {Case{"Canvas/HiddenButton", 0}, Case{"Canvas/ClickButton", 1}}) {
        SCOPED_TRACE(c.button);
        RunResult r = run(sandbox({{{"wait", 0.1}}, {{"press", c.button}}, {{"wait", 0.1}}}));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(plays(r.report, "buttonClick"), c.clicks);
    }
}

// The prefs are compared whole, so a key that the game added by itself during the two frames would
// fail the test as well.
TEST_F(ScenarioRunnerTest, ScriptPrefsAreTheStartingSavedValues) {
    json script = sandbox({{{"frames", 2}}});
    script["prefs"] = {{"Coins", 40}, {"Level1", 1}};
    RunResult r = run(script);
    ASSERT_EQ(r.status, 0) << r.err;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(r.report["prefs"], (json{{"Coins", 40}, {"Level1", 1}}));
    EXPECT_EQ(r.report["messages"], json::array());
}

TEST_F(ScenarioRunnerTest, ADataDirKeepsItsSavedValuesBetweenRuns) {
    json script = sandbox({{{"frames", 2}}});
    script["data-dir"] = (dir_ / "data").string();
    script["prefs"] = {{"Coins", 7}};
    RunResult first = run(script);
    ASSERT_EQ(first.status, 0) << first.err;

    // Without prefs in the second script, the 7 coins can only come from what the first run left
    // in the data-dir.
    script.erase("prefs");
    RunResult second = run(script);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.report["prefs"], (json{{"Coins", 7}}));
    EXPECT_EQ(second.report["messages"], json::array());
}

// The frame count is wait / dt rounded up: 0.5 / 0.02 gives 25, while 0.51 / 0.02 = 25.5 gives 26.
// Floating-point noise must not add a frame, as it could where 60 steps of 1/60 are to make
// exactly 1 second.
TEST_F(ScenarioRunnerTest, AWaitRunsTheWholeFramesItTakes) {
    struct Case {
        double dt, wait;
        int frames;
    };
    for (const Case& c : {Case{0.02, 0.5, 25}, Case{0.02, 0.51, 26}, Case{0.1, 0.5, 5}, Case{1.0 / 60, 1, 60}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", wait " << c.wait);
        json script = sandbox({{{"wait", c.wait}}});
        script["dt"] = c.dt;
        RunResult r = run(script);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.report["frames"], c.frames);
    }
}

// At dt 0.05 the limit of 0.5 seconds is 10 frames. The call after it takes no time, so the clock
// still reads 0.5 at the end, and its buttonClick proves that the run went on.
TEST_F(ScenarioRunnerTest, AnUntilThatNeverHoldsIsReportedAndTheRunGoesOn) {
    json script = sandbox({{{"until", {{"scene", 5}}}, {"timeout", 0.5}}, {{"call", "SoundManager.ButtonSound"}}});
    script["dt"] = 0.05;
    RunResult r = run(script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.report["ok"], true);
    ASSERT_EQ(r.report["timeouts"].size(), 1u);
    EXPECT_NE(r.report["timeouts"][0].get<std::string>().find("scene"), std::string::npos);
    EXPECT_NEAR(r.report["time"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(plays(r.report, "buttonClick"), 1);
}

// The snapshot pins the flag to false before the set step, so the true at the end is the step's
// doing. Components are listed per class, hence the index 0 for the first GameManager.
TEST_F(ScenarioRunnerTest, SetWritesAGameStateFlag) {
    RunResult r = run(sandbox({{{"snapshot", "before"}}, {{"set", {{"GameManager.ForUI", true}}}}, {{"frames", 1}}}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.report["snapshots"]["before"]["components"]["GameManager"][0]["ForUI"], false);
    EXPECT_EQ(r.report["components"]["GameManager"][0]["ForUI"], true);
}

// The main menu has flags for the whole run as well as its buttons; a step can name both.
TEST_F(ScenarioRunnerTest, AClassWithRunWideFieldsStillOffersItsComponentFields) {
    // Written out in full because sandbox() starts in scene 99, and this run needs scene 0.
    json script = {{"dt", 0.02},
                   {"start", {{"scene", 0}}},
                   {"steps",
                    {{{"wait", 1.5}},
                     {{"press", "Canvas/Notice/Ok"}},
                     {{"press", "_1MainMenu.PlayBtn"}},
                     {{"until", {{"scene", 1}}}, {"timeout", 10}}}}};
    RunResult r = run(script);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    // A timed-out until would still leave the status at 0; the empty list shows that scene 1 came
    // within the 10 seconds.
    EXPECT_EQ(r.report["timeouts"], json::array());
    EXPECT_EQ(r.report["scene"], 1);
}

}  // namespace
}  // namespace tapkitchen
