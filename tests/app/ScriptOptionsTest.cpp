// The top-level keys of a scenario script: what a script leaves out takes its
// default, what it gives is read once, and a wrong key is refused with one
// message before the game starts.
#include "app/ScriptOptions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/ScenarioRunner.h"

namespace tapkitchen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Rewarded = engine::LocalAdverts::Readiness::Rewarded;

// Checks the reading of a script's options inside the test process, without starting the program.
// Good scripts go straight to ScriptOptions::read and the result is compared field by field. Wrong
// ones go through ScenarioRunner::runScript, which must answer with a report of ok false and a
// single message. The order in which keys are read is part of what is tested, since it decides
// which of several wrong keys is named.
TEST(ScriptOptionsTest, AKeyLeftOutTakesItsDefault) {
    const ScriptOptions o = ScriptOptions::read(json::object());
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.dt, 1.0 / 60.0);
    EXPECT_TRUE(o.prefs.empty());
    // Converts to false while no directory is named; once one is, it compares equal to the path,
    // as in the next test.
    EXPECT_FALSE(o.dataDir);
    EXPECT_TRUE(o.network);
    EXPECT_TRUE(o.ads.banner);
    EXPECT_TRUE(o.ads.interstitial);
    EXPECT_EQ(o.ads.rewarded, Rewarded::Success);
    EXPECT_EQ(o.start, json::object());
    EXPECT_EQ(o.steps, json::array());
    EXPECT_EQ(o.dump, json::array());
    EXPECT_EQ(o.objects, json::array());
}

// Each value differs from its default, so a key that was silently ignored would fail here. The
// comment key is accepted without an option to compare.
TEST(ScriptOptionsTest, EveryKeyIsReadIntoItsOption) {
    const ScriptOptions o = ScriptOptions::read(json::parse(R"({
        "comment": "a bug report", "seed": -1, "dt": 0.02, "prefs": {"Coins": 40, "Level1": 1},
        "data-dir": "/tmp/saves", "network": false,
        "ads": {"banner": false, "interstitial": false, "rewarded": "closed"},
        "start": {"scene": 3}, "steps": [{"wait": 1}], "dump": ["Customer"], "objects": ["Canvas/LevelFail"]})"));
    // As an unsigned 32-bit number -1 wraps to 2^32 - 1, which is 4294967295.
    EXPECT_EQ(o.seed, 4294967295u) << "a seed is 32 bits, read either way round";
    // Exact equality holds because the JSON text and the C++ literal both become the double
    // nearest to 0.02.
    EXPECT_EQ(o.dt, 0.02);
    EXPECT_EQ(o.prefs, (std::map<std::string, int32_t>{{"Coins", 40}, {"Level1", 1}}));
    EXPECT_EQ(o.dataDir, "/tmp/saves");
    EXPECT_FALSE(o.network);
    EXPECT_FALSE(o.ads.banner);
    EXPECT_FALSE(o.ads.interstitial);
    EXPECT_EQ(o.ads.rewarded, Rewarded::Closed);
    EXPECT_EQ(o.start, json({{"scene", 3}}));
    EXPECT_EQ(o.steps, json::parse(R"([{"wait": 1}])"));
    EXPECT_EQ(o.dump, json({"Customer"}));
    EXPECT_EQ(o.objects, json({"Canvas/LevelFail"}));
}

// The script is JSON text; the message is the whole error without the "script: " that the report
// puts before it.
struct Refusal {
    const char* script;
    const char* message;
};

TEST(ScriptOptionsTest, AWrongKeyIsRefusedWithItsOneMessage) {
    // In the last two rows the key named is neither the first in the text nor the first by
    // alphabet: seed wins over dt, and network over data-dir. Reading the keys in another order
    // would change these messages.
    const Refusal refusals[] = {
        {R"([{"wait": 1}])", R"(expected an object {"steps": [...]})"},
        {R"({"step": []})", R"(unknown key "step")"},
        {R"({"seed": 0.5})", "seed must be a whole number from -2147483648 to 4294967295"},
        {R"({"dt": 0})", "dt must be a frame time in seconds, above 0 and at most 1"},
        {R"({"steps": {"wait": 1}})", "steps must be a list"},
        {R"({"prefs": [1]})", R"(prefs must be {"Key": number})"},
        {R"({"prefs": {"Coins": true}})", R"(prefs "Coins" must be a whole number from -2147483648 to 2147483647)"},
        {R"({"ads": true})", "ads must be an object"},
        {R"({"ads": {"interstitial": 1}})", "ads.interstitial must be true or false"},
        {R"({"ads": {"rewarded": "maybe"}})", R"(ads.rewarded is "success", "fail" or "closed")"},
        {R"({"network": "on"})", "network must be true or false"},
        {R"({"data-dir": 7})", "data-dir must be a directory path"},
        // Of several wrong keys, the one read first is named.
        {R"({"dt": 5, "seed": "x"})", "seed must be a whole number from -2147483648 to 4294967295"},
        {R"({"data-dir": 7, "network": "on"})", "network must be true or false"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.script);
        const json report = ScenarioRunner(TK_ASSETS_DIR).runScript(json::parse(r.script));
        // The whole report is compared, so an extra field or a second error fails too.
        EXPECT_EQ(report, json({{"ok", false}, {"errors", {std::string("script: ") + r.message}}}));
    }
}

// The data-dir is valid and only the advert value is wrong, so opening the store before all keys
// are checked would leave a directory behind.
TEST(ScriptOptionsTest, ARefusedScriptLeavesItsDataDirUntouched) {
    const fs::path dir = fs::path(::testing::TempDir()) / "tk-refused-data-dir";
    // The name is fixed, so a directory left by an earlier run would fail the last check.
    fs::remove_all(dir);
    json script = {{"data-dir", dir.string()}, {"ads", {{"rewarded", "maybe"}}}, {"steps", json::array()}};
    const json report = ScenarioRunner(TK_ASSETS_DIR).runScript(script);
    EXPECT_EQ(report["ok"], false);
    EXPECT_FALSE(fs::exists(dir)) << "a store was made for a script that never ran";
}

}  // namespace
}  // namespace tapkitchen
