// The start of a level and its clock: what the HUD shows, the countdown, and
// the pause while the screen is busy.
#include <gtest/gtest.h>

#include <ostream>

#include "KitchenScene.h"

namespace tapkitchen {
namespace {

// Starts levels in the kitchen scene and compares the HUD, the reported events and the clock with
// what the level's data calls for. A level is put in place with select before frames(1), because
// that first frame is the one that starts it. From then on gm().Timer tells whether the level
// runs, gm().ForUI holds its clock, and lh().timer is the time left that the label shows.
class ClockTest : public KitchenScene {};

struct StartCase {
    std::string name;
    LevelType type;
    std::string icon;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class LevelStart : public ClockTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LevelStart, ShowsTheBalanceAndTheCounterOfItsTarget) {
    const StartCase& k = GetParam();
    select(0, levelOf(k.type, {{OrderTpye::bread}}, 5));
    saved.write("Coins", 345);
    frames(1);
    EXPECT_TRUE(gm().Timer);
    EXPECT_EQ(adverts.calls, std::vector<std::string>{"showBanner"});
    EXPECT_EQ(analytics.events,
              (std::vector<doubles::FakeAnalytics::Event>{{"GamePlay", "GamePlayStartWithLevel", "Level T"}}));
    EXPECT_EQ(text("Canvas/Hud/CoinsText"), "345");
    EXPECT_EQ(text("Canvas/Hud/CustomerText"), "0");
    // Exactly one of the three icons may be on, so the two that do not belong to the level's type
    // are checked as well.
    for (const char* icon : {"CustomerIcon", "OrderIcon", "CoinIcon"})
        EXPECT_EQ(active(std::string("Canvas/Hud/") + icon), icon == k.icon) << icon;
    // One frame is too early for a customer, the first of whom comes after half a second, so each
    // of the three places is still free.
    EXPECT_EQ(lh().statusOfPoints, std::vector<bool>(3, false));
}

INSTANTIATE_TEST_SUITE_P(Types, LevelStart,
                         ::testing::Values(StartCase{"Customers", LevelType::CustomerBased, "CustomerIcon"},
                                           StartCase{"Orders", LevelType::OrderBased, "OrderIcon"},
                                           StartCase{"Coins", LevelType::TimeBased, "CoinIcon"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ClockTest, BeforeARestaurantIsChosenTheStartIsNotReported) {
    SelectedRestaurant::selectedTable() = 0;
    frames(1);
    // The level itself starts all the same; only the analytics event depends on a chosen
    // restaurant.
    EXPECT_TRUE(gm().Timer);
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(ClockTest, ALevelMissingFromTheTableIsReportedOnceAndNothingStarts) {
    errorsExpected = true;
    gm().SelectedLevel = 5;
    // Many frames, so an error raised again in each of them would show as more than one, and long
    // enough for a first customer to have come.
    runFor(3);
    ASSERT_EQ(world().errors().size(), 1u);
    EXPECT_NE(world().errors()[0].find("ArrayOfAllLevels has no level 5 (it holds 3)"), std::string::npos)
        << world().errors()[0];
    EXPECT_FALSE(gm().Timer);
    EXPECT_TRUE(customerObjects().empty());
}

struct TimeCase {
    std::string name;
    float levelTime;
    double played;  // seconds of running clock
    std::string label;
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class TimeLabel : public ClockTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeLabel, ShowsMinutesAndSecondsRoundedDown) {
    const TimeCase& k = GetParam();
    // The target of 1000 coins is out of reach, so only the clock can end the level.
    select(0, levelOf(LevelType::TimeBased, {{OrderTpye::bread}}, 1000, k.levelTime));
    gm().ForUI = true;  // the first frame shows the level's time untouched
    frames(1);
    gm().ForUI = false;
    // For example 90 s less 6.6 s leaves 83.4 s, shown as 01:23. Cases that play 0 s keep the
    // label of the first frame.
    runFor(k.played);
    EXPECT_EQ(text("Canvas/Hud/TimerText"), k.label);
}

INSTANTIATE_TEST_SUITE_P(Clock, TimeLabel,
                         ::testing::Values(TimeCase{"NinetySeconds", 90, 0, "01:30"},
                                           TimeCase{"NinetyAfterSixPointSix", 90, 6.6, "01:23"},
                                           TimeCase{"EightyThreeAndABit", 83.4f, 0, "01:23"},
                                           TimeCase{"FiveSeconds", 5, 0, "00:05"},
                                           TimeCase{"JustUnderAMinute", 59.99f, 0, "00:59"},
                                           TimeCase{"TenMinutesAndAHalfSecond", 600.5f, 0, "10:00"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ClockTest, TheLabelShowsZeroInTheFrameTheTimePassesItAndTheLevelFailsInTheNext) {
    select(0, levelOf(LevelType::TimeBased, {{OrderTpye::bread}}, 1000, 1));
    frames(1);
    // Stops in the very frame in which the time runs out: the running flag is still set there, and
    // the failure comes one frame later.
    ASSERT_TRUE(runUntil([&] { return lh().timer <= 0; }, 2));
    EXPECT_EQ(text("Canvas/Hud/TimerText"), "00:00");
    EXPECT_TRUE(gm().Timer);
    EXPECT_FALSE(active("Canvas/LevelFail"));
    frames(1);
    EXPECT_FALSE(gm().Timer);
    EXPECT_TRUE(active("Canvas/LevelFail"));
    // The last step may have taken the timer below zero; failing the level leaves it at exactly
    // zero.
    EXPECT_EQ(lh().timer, 0);
}

TEST_F(ClockTest, ABusyScreenFreezesTheClockAndThePatienceAndReleasesThemWhereTheyStood) {
    frames(1);
    Customer* c = waitingAt(2);
    ASSERT_NE(c, nullptr);
    // A second of play moves the clock and the bar off their starting values, so a reset could not
    // pass for a freeze.
    runFor(1);
    gm().ForUI = true;
    frames(1);
    const float timer = lh().timer, patience = c->TimerBar->size.y;
    const std::string label = text("Canvas/Hud/TimerText");
    runFor(20);
    EXPECT_EQ(lh().timer, timer);
    EXPECT_EQ(text("Canvas/Hud/TimerText"), label);
    EXPECT_EQ(c->TimerBar->size.y, patience);
    EXPECT_TRUE(c->hasTime);

    gm().ForUI = false;
    frames(1);
    // One frame after the release costs one frame of time: the 20 s spent frozen are not caught
    // up.
    EXPECT_FLOAT_EQ(lh().timer, timer - kDt);
    EXPECT_FLOAT_EQ(c->TimerBar->size.y, patience - 0.01f * kDt);
}

}  // namespace
}  // namespace tapkitchen
