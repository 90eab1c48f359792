// The golden path through the real program: `tapkitchen run` on the script
// tests/scripts/golden-path.json plays BreakFast level 1 by taps, from the
// first customer at the counter to the level-complete popup.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace tapkitchen {
namespace {

using nlohmann::json;

TEST(GoldenPath, BreakFastLevelOneIsWonByTapsAndUnlocksLevelTwo) {
    std::string cmd = std::string("'") + TK_TAPKITCHEN_BIN + "' run '" + TK_FIXTURES_DIR + "/../scripts/golden-path.json'";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    json report = json::parse(out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << out;

    EXPECT_EQ(report["ok"], true) << report["errors"].dump();
    EXPECT_EQ(report["timeouts"], json::array()) << "a step waited in vain";
    const json& arrived = report["snapshots"]["first-customer-waiting"]["components"]["Customer"];
    ASSERT_FALSE(arrived.empty());
    EXPECT_EQ(arrived[0]["hasTime"], true);
    EXPECT_EQ(arrived[0]["FirstOrder"], "bread");

    EXPECT_EQ(report["prefs"]["Level2"], 1);
    EXPECT_EQ(report["prefs"]["Coins"], 10);
    const json& level = report["components"]["LevelHandling"][0];
    EXPECT_EQ(level["OrderServed"], 2);
    EXPECT_EQ(level["CustomerServed"], 2);
    EXPECT_EQ(report["objects"]["LevelHandling.LevelComplete"]["activeInHierarchy"], true);
    json won = {{"event", "GamePlay"}, {"key", "LevelCompleted"}, {"value", " BreakFas关卡0"}};
    const json& analytics = report["analytics"];
    EXPECT_TRUE(std::any_of(analytics.begin(), analytics.end(), [&](json a) {
        a.erase("t");
        return a == won;
    })) << analytics.dump();
}

}  // namespace
}  // namespace tapkitchen
