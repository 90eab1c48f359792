// The golden paths through the real program: `tapkitchen run` on the committed
// scripts of tests/scripts, played by taps and presses as a child would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunScript.h"

namespace tapkitchen {
namespace {

using nlohmann::json;

// The lambda takes each event by value, so erasing "t" leaves the report untouched. What remains
// must equal the wanted event as a whole: a further field or a different value is no match.
bool reported(const json& analytics, const json& wanted) {
    return std::any_of(analytics.begin(), analytics.end(), [&](json a) {
        a.erase("t");
        return a == wanted;
    });
}

// Checks the win from three sides: the saved values, the level's own counters with the panel on
// screen, and the event sent to analytics.
TEST(GoldenPath, BreakFastLevelOneIsWonByTapsAndUnlocksLevelTwo) {
    json report = runScript("golden-path.json");
    ASSERT_FALSE(report.empty());
    // Indexing a missing key of a non-const json adds a null, which counts as empty. The assertion
    // below therefore has to stand before arrived[0], which needs a real array.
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
    // The value is compared character by character, so the leading space belongs to it.
    json won = {{"event", "GamePlay"}, {"key", "LevelCompleted"}, {"value", " BreakFas关卡0"}};
    EXPECT_TRUE(reported(report["analytics"], won)) << report["analytics"].dump();
}

// A child's first session, from a fresh store to the upgraded toaster of level 2
// (tests/scripts/journey.json): every screen is reached by presses and taps.
TEST(GoldenPath, AFirstSessionFromMenuToTheUpgradedKitchen) {
    json report = runScript("journey.json");
    ASSERT_FALSE(report.empty());
    std::vector<json> scenes;
    for (const json& s : report["scenes"]) scenes.push_back(s["scene"]);
    const json loading = "Loading Scene";
    // Numbered scenes appear as numbers and the loading screen by its name, once between every
    // two. The path is menu 0, restaurant choice 1, level selection 2 and kitchen 3, then back to
    // 2 for the shop and into 3 again for level 2.
    EXPECT_EQ(scenes, (std::vector<json>{0, loading, 1, loading, 2, loading, 3, loading, 2, loading, 3}));

    const json& snaps = report["snapshots"];
    const json& first = snaps["selection-first-visit"];
    EXPECT_EQ(first["objects"]["Canvas/Levels/Page1/Level1"]["components"]["Button"]["enabled"], true);
    EXPECT_EQ(first["objects"]["Canvas/Levels/Page1/Level2"]["components"]["Button"]["enabled"], false);
    EXPECT_EQ(snaps["level-start-popup"]["objects"]["Canvas/LevelStart/Name"]["components"]["Label"]["text"], "Level 1");

    // The hand holds the clock and points at the bread, then at the toaster once the toast is done.
    for (const char* at : {"tutorial-points-at-the-bread", "tutorial-toast-ready"}) {
        EXPECT_EQ(snaps[at]["components"]["GameManager"][0]["Tutorial"], true) << at;
        EXPECT_EQ(snaps[at]["components"]["GameManager"][0]["Timer"], false) << at;
        EXPECT_EQ(snaps[at]["objects"]["TutorialManager.HandIndicator"]["activeInHierarchy"], true) << at;
    }
    // The counter tells the two moments apart: the hand shows in both, but it moves from 0 to 1
    // once the toast is done.
    EXPECT_EQ(snaps["tutorial-points-at-the-bread"]["components"]["TutorialManager"][0]["itemCounter"], 0);
    EXPECT_EQ(snaps["tutorial-toast-ready"]["components"]["TutorialManager"][0]["itemCounter"], 1);
    // The end of the lesson shows in the running game, where the two flags have swapped, and in
    // the store, where it is kept for later visits.
    const json& taught = snaps["tutorial-done"];
    EXPECT_EQ(taught["components"]["GameManager"][0]["Tutorial"], false);
    EXPECT_EQ(taught["components"]["GameManager"][0]["Timer"], true);
    EXPECT_EQ(taught["prefs"]["Tutorial0"], 1);
    EXPECT_EQ(taught["prefs"]["TutorialMode0"], 1);
    EXPECT_EQ(taught["objects"]["TutorialManager.HandIndicator"]["activeInHierarchy"], false);

    const json& won = snaps["level-won"];
    EXPECT_EQ(won["objects"]["LevelHandling.LevelComplete"]["activeInHierarchy"], true);
    EXPECT_EQ(won["prefs"]["Level2"], 1);
    EXPECT_EQ(won["prefs"]["Coins"], 10);

    const json& back = snaps["level-two-unlocked"];
    EXPECT_EQ(back["prefs"]["Level2First"], 1);
    EXPECT_EQ(back["prefs"]["Level2Second"], 1);
    EXPECT_EQ(back["objects"]["Canvas/Levels/Page1/Level2"]["components"]["Button"]["enabled"], true);

    // The 10 coins won on level 1 are exactly the toaster's price, so the balance falls to 0 and
    // the label must follow the saved value.
    const json& bought = snaps["toaster-bought"];
    EXPECT_EQ(bought["prefs"]["Toaster"], 1);
    EXPECT_EQ(bought["prefs"]["Coins"], 0);
    EXPECT_EQ(bought["objects"]["_2Selection.TotalCoins"]["components"]["Label"]["text"], "0");
    EXPECT_EQ(bought["objects"]["_2Selection.PurchasePopup"]["activeInHierarchy"], false);

    // Level 2's kitchen: both toasters wear their first upgrade.
    EXPECT_EQ(report["scene"], 3);
    // SelectedLevel counts from 0, so 1 means level 2.
    EXPECT_EQ(report["components"]["GameManager"][0]["SelectedLevel"], 1);
    for (const char* look : {"Kitchen/Toaster1/Look1", "Kitchen/Toaster2/Look1"})
        EXPECT_EQ(report["objects"][look]["activeInHierarchy"], true) << look;
}

}  // namespace
}  // namespace tapkitchen
