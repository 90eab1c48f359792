// With the sound effects ("Music") and the background music ("Volume") both
// switched off, nothing is heard: not the menu's music when the game opens, not
// a kitchen's ambience when a level starts, not an effect. What the game asks of
// the sound output is checked, so a clip heard for a single frame counts.
#include <gtest/gtest.h>

#include <ostream>

#include "app/ScenarioRunner.h"
#include "doubles/FakeAudioOutput.h"

namespace tapkitchen {
namespace {

using nlohmann::json;

struct Visit {
    const char* name;
    const char* script;  // the start and the steps
};
void PrintTo(const Visit& v, std::ostream* os) { *os << v.name; }

class SwitchedOffTest : public ::testing::TestWithParam<Visit> {
protected:
    doubles::FakeAudioOutput output_;
};

TEST_P(SwitchedOffTest, NothingIsHeard) {
    json script = json::parse(GetParam().script);
    // A player who has been here before and switched both off.
    script["prefs"] = {{"IsFirstTime", 1}, {"Music", 0}, {"Volume", 0}, {"Vibration", 1}, {"IsFirst", 1}, {"Level1", 1}};
    ScenarioRunner runner(TK_ASSETS_DIR);
    runner.setAudio(&output_);
    const json report = runner.runScript(script);
    ASSERT_EQ(report["ok"], true) << report["errors"].dump();
    EXPECT_FALSE(output_.starts.empty()) << "the game started no sound at all, silent or not";
    for (const auto& s : output_.starts) EXPECT_EQ(s.volume, 0) << s.clip << " was heard";
    EXPECT_EQ(output_.loudest, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Game, SwitchedOffTest,
    ::testing::Values(
        Visit{"TheMenuOpens", R"({"start": {"scene": 0}, "steps": [{"wait": 2}]})"},
        Visit{"ALevelStarts", R"({"start": {"scene": 2, "selectedTable": 1}, "steps": [
            {"wait": 1}, {"press": "Canvas/Levels/Page1/Level1"}, {"press": "_2Selection.StartLevelButton"},
            {"until": {"scene": 3}, "timeout": 10}, {"wait": 2}, {"tap": "Kitchen/BreadBasket"}, {"wait": 1}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
