// The buttons of the three result popups, pressed as a player would.
#include <gtest/gtest.h>

#include <ostream>

#include "KitchenScene.h"
#include "core/StoreLinks.h"
#include "support/GrownUp.h"
#include "platform/AudioSource.h"
#include "platform/Tweens.h"

namespace tapkitchen {
namespace {

// How the level ends before a button is pressed, which decides the popup that is up. playTo turns
// each value into a level set up to end that way.
enum class Ending { Complete, Final, Fail };

class ResultButtonsTest : public KitchenScene {
protected:
    // Plays level `index` of restaurant 2 to the popup of the ending.
    void playTo(Ending ending) {
        // Replaces the restaurant 1 chosen by the fixture's constructor, before the level starts
        // with the next frame. The scenes expected below, 4 for Next and 5 for Retry, go with
        // restaurant 2.
        SelectedRestaurant::selectedTable() = 2;
        switch (ending) {
            case Ending::Complete: select(4, levelOf(LevelType::OrderBased, {{OrderTpye::cheeseBread}}, 1)); break;
            // The final popup takes both index 49 and a customer-based level; an order-based level
            // at the same index ends on the ordinary complete popup.
            case Ending::Final: select(49, levelOf(LevelType::CustomerBased, {{OrderTpye::cheeseBread}})); break;
            // Two seconds on the clock against a target of 1000 coins: with nobody served, the
            // time runs out first.
            case Ending::Fail: select(4, levelOf(LevelType::TimeBased, {{OrderTpye::cheeseBread}}, 1000, 2)); break;
        }
        frames(1);
        // The failing level is played without serving anyone. A fatal assertion here leaves
        // playTo, but not the test that called it.
        if (ending == Ending::Fail) ASSERT_TRUE(runUntil([&] { return !gm().Timer; }, 5));
        else ASSERT_TRUE(serveUntilTheEnd());
        frames(1);
    }
    engine::AudioSource& countingSound() {
        return *world().find("Canvas/LevelComplete/CoinsText")->getComponent<engine::AudioSource>();
    }
};

struct ButtonCase {
    std::string name;
    Ending ending;
    std::string button;
    int scene;  // -1: the store page opens instead
};
// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ResultButton : public ResultButtonsTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ResultButton, ClicksAndLeadsWhereItSays) {
    const ButtonCase& k = GetParam();
    playTo(k.ending);
    const int level = gm().SelectedLevel;
    // Half speed lets the last check tell a button that puts the time scale back to 1 from one
    // that leaves it alone.
    engine::Time::setTimeScale(0.5f);
    // Drops the sounds of the level and its ending, so the click must be the one effect heard from
    // here on.
    engine::Journal::clear();
    press(k.button);
    EXPECT_EQ(effects(), std::vector<std::string>{"buttonClick"});
    if (k.scene >= 0) {
        EXPECT_EQ(scenesAsked, std::vector<int>{k.scene});
        EXPECT_TRUE(device.calls.empty());
    } else {
        EXPECT_TRUE(scenesAsked.empty());
        EXPECT_TRUE(device.calls.empty()) << "a grown-up opens the page";
        answerGrownUpCheck(world(), kDt);
        EXPECT_EQ(device.calls, (std::vector<doubles::FakeDevice::Call>{{"openURL", StoreLinks::detailsPage()}}));
        // The call above was compared with detailsPage() itself, so the app id inside the link
        // needs its own check.
        EXPECT_NE(StoreLinks::detailsPage().find("id=com.tapkitchen.kitchentest"), std::string::npos);
    }
    EXPECT_EQ(gm().SelectedLevel, level) << "the same level starts again on retry";
    const bool retry = k.button.ends_with("Retry");
    EXPECT_EQ(engine::Time::timeScale(), retry ? 1.0f : 0.5f);
}

// The first field becomes part of the test's name, so it must be unique and a valid test name.
INSTANTIATE_TEST_SUITE_P(
    Popups, ResultButton,
    ::testing::Values(ButtonCase{"CompleteHome", Ending::Complete, "Canvas/LevelComplete/Home", 0},
                      ButtonCase{"CompleteRate", Ending::Complete, "Canvas/LevelComplete/Rateus", -1},
                      ButtonCase{"CompleteNext", Ending::Complete, "Canvas/LevelComplete/Next", 4},
                      ButtonCase{"CompleteRetry", Ending::Complete, "Canvas/LevelComplete/Retry", 5},
                      ButtonCase{"FinalHome", Ending::Final, "Canvas/FinalPopUp/Home", 0},
                      ButtonCase{"FinalRetry", Ending::Final, "Canvas/FinalPopUp/Retry", 5},
                      ButtonCase{"FailHome", Ending::Fail, "Canvas/LevelFail/Home", 0},
                      ButtonCase{"FailRate", Ending::Fail, "Canvas/LevelFail/Rateus", -1},
                      ButtonCase{"FailRetry", Ending::Fail, "Canvas/LevelFail/Retry", 5}),
    [](const auto& info) { return info.param.name; });

TEST_F(ResultButtonsTest, HomeDuringTheCountUpShowsTheFullAmountAndSilencesTheCountingBeforeLeaving) {
    saved.write("Music", 1);
    playTo(Ending::Complete);
    // A cheese bread pays 20 and the count rises by one a frame, so a look at each frame catches
    // it at 5, with 15 still to come.
    ASSERT_TRUE(runUntil([&] { return text("Canvas/LevelComplete/CoinsText") == "5"; }, 2));
    ASSERT_TRUE(countingSound().isPlaying());
    press("Canvas/LevelComplete/Home");
    EXPECT_EQ(text("Canvas/LevelComplete/CoinsText"), "20");
    EXPECT_FALSE(countingSound().isPlaying());
    EXPECT_EQ(effects().back(), "buttonClick");
    EXPECT_EQ(scenesAsked, std::vector<int>{0});
    EXPECT_EQ(engine::Tweens::running(), 0u);

    runFor(1);  // the count-up has stopped with it
    EXPECT_EQ(text("Canvas/LevelComplete/CoinsText"), "20");
    // A count that had run on would have put its final sound after the click.
    EXPECT_EQ(effects().back(), "buttonClick");
}

TEST_F(ResultButtonsTest, NextAndRetryDoNothingBeforeARestaurantIsChosenWhileHomeStillLeads) {
    playTo(Ending::Complete);
    // Has to follow playTo, which chooses restaurant 2 itself.
    SelectedRestaurant::selectedTable() = 0;
    press("Canvas/LevelComplete/Next");
    press("Canvas/LevelComplete/Retry");
    EXPECT_TRUE(scenesAsked.empty());
    press("Canvas/LevelComplete/Home");
    EXPECT_EQ(scenesAsked, std::vector<int>{0});
}

}  // namespace
}  // namespace tapkitchen
