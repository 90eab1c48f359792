// The end of a level: won by its target or failed by the clock, what is stored
// and reported, and the coins counting up on the level-complete popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

#include "KitchenScene.h"
#include "core/SoundManager.h"
#include "platform/AudioSource.h"

namespace tapkitchen {
namespace {

using Event = doubles::FakeAnalytics::Event;
// The event expected first in the reports below; levelOf names its levels "T", hence "Level T".
const Event kStart{"GamePlay", "GamePlayStartWithLevel", "Level T"};

class ResultsTest : public KitchenScene {
protected:
    engine::AudioSource& source(const std::string& path) { return *world().find(path)->getComponent<engine::AudioSource>(); }
    engine::AudioSource& countingSound() { return source("Canvas/LevelComplete/CoinsText"); }
    // Keeps the names of the calls and drops their arguments, enough to tell whether and how often
    // the device vibrated.
    std::vector<std::string> deviceCalls() {
        std::vector<std::string> out;
        for (const auto& c : device.calls) out.push_back(c.name);
        return out;
    }
    // The level's ending quiets the kitchen and puts its effects away.
    void expectTheKitchenQuiet() {
        EXPECT_EQ(source("Kitchen/Ambience").volume(), 0);
        EXPECT_EQ(source("SoundManager/loopSource").volume(), 0);
        EXPECT_FALSE(active("Kitchen/Sparkles"));
        EXPECT_FALSE(active("Kitchen/Steam"));
    }
};

// One way to win: a level and the label its win must report, compared character by character,
// spaces included.
struct WinCase {
    std::string name;
    Levels level;
    std::string report;
};
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class LevelWon : public ResultsTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(LevelWon, ByItsTargetShowsTheCompletePopupOnce) {
    select(0, GetParam().level);
    // Vibration has to be on for the single "vibrate" expected below; the failing level leaves the
    // key unwritten and expects no device call.
    saved.write("Vibration", 1);
    frames(1);
    ASSERT_TRUE(serveUntilTheEnd());
    EXPECT_TRUE(active("Canvas/LevelComplete"));
    EXPECT_FALSE(active("Canvas/FinalPopUp"));
    EXPECT_FALSE(active("Canvas/LevelFail"));
    const std::vector<std::string> heard = effects();
    // Counts the one clip instead of comparing the whole list, because serving customers makes
    // effects of its own before the win.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "levelComplete"), 1);
    EXPECT_EQ(deviceCalls(), std::vector<std::string>{"vibrate"});
    expectTheKitchenQuiet();
    // The key carries the number of the next level: index 0 is level 1, so its win stores Level2.
    EXPECT_EQ(saved.read("Level2"), 1);

    runFor(10);  // whatever still lands or walks off cannot win it again
    serveWhoWaits();
    runFor(5);
    // Exactly two events after 15 more seconds and another round of serving: a second win would
    // add a third.
    EXPECT_EQ(analytics.events, (std::vector<Event>{kStart, {"GamePlay", "LevelCompleted", GetParam().report}}));
    EXPECT_EQ(deviceCalls(), std::vector<std::string>{"vibrate"});
    EXPECT_FALSE(active("Canvas/LevelFail"));
}

// Each target needs both customers. Orders: 2 + 1 make the 3 asked for. Coins: bread pays 10 and
// cheese bread 20, so neither reaches 25 alone but 30 does.
INSTANTIATE_TEST_SUITE_P(
    Types, LevelWon,
    ::testing::Values(
        WinCase{"Customers", levelOf(LevelType::CustomerBased, {{OrderTpye::bread}, {OrderTpye::juice}}), " BreakFas关卡0"},
        WinCase{"Orders", levelOf(LevelType::OrderBased, {{OrderTpye::jamBread, OrderTpye::juice}, {OrderTpye::bread}}, 3), " BreakFast 关卡0"},
        WinCase{"Coins", levelOf(LevelType::TimeBased, {{OrderTpye::bread}, {OrderTpye::cheeseBread}}, 25), " BreakFast 关卡0"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ResultsTest, TheClockRunningOutFailsTheLevelSendsEveryoneAwayUnservedPayingOnlyTheirTickedOrders) {
    // Six seconds and an unreachable 1000 coins, so the level can end by its clock alone.
    select(0, levelOf(LevelType::TimeBased, {{OrderTpye::jamBread, OrderTpye::juice}}, 1000, 6));
    frames(1);
    Customer* c = waitingAt(2);
    ASSERT_NE(c, nullptr);
    c->completeMyOrder(OrderTpye::juice);  // half served when the time runs out
    // Copied now, while the customer is still at the counter; further down the customer list is
    // empty and c is no longer read.
    const int ticked = c->CoinsToDeliver;
    ASSERT_GT(ticked, 0);
    // Taken after the juice is ticked but before the level ends. Its coins are not in the store
    // yet, which is why they are added to this copy for the comparison at the end.
    std::map<std::string, int32_t> before = saved.all();
    ASSERT_TRUE(runUntil([&] { return !gm().Timer; }, 10));
    EXPECT_TRUE(active("Canvas/LevelFail"));
    EXPECT_FALSE(active("Canvas/LevelComplete"));
    EXPECT_EQ(effects(), std::vector<std::string>{"levelFail"});
    EXPECT_TRUE(device.calls.empty()) << "vibration is off";
    expectTheKitchenQuiet();
    EXPECT_EQ(analytics.events, (std::vector<Event>{kStart, {"GamePlay", "LevelFailed", "  关卡0"}}));

    frames(1);
    EXPECT_FALSE(c->hasTime);
    // Remembered to show that nobody new comes in during the ten seconds after the fail.
    const int spawned = lh().counterForCustomer;
    runFor(10);
    // A customer who got one order of two pays for it but does not count as served.
    EXPECT_EQ(lh().CustomerServed, 0);
    EXPECT_EQ(lh().counterForCustomer, spawned);
    EXPECT_TRUE(lh().customers.empty());
    // If nothing was stored under "Coins" yet, the map starts the entry at 0, so the sum is right
    // either way.
    before["Coins"] += ticked;
    EXPECT_EQ(saved.all(), before) << "only the coins of the juice the child saw ticked";
    EXPECT_EQ(lh().coinsInLevel, ticked);
    EXPECT_EQ(effects(), std::vector<std::string>{"levelFail"}) << "no coin sound over the fail";
}

// One win in a chosen restaurant, with the key it must store, the label it must report and the
// popup it must show. An empty report means that the start event stays the only one.
struct RecordCase {
    std::string name;
    int restaurant;
    int index;
    LevelType type;
    std::string key;
    std::optional<std::string> report;
    std::string popup;
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class WinRecord : public ResultsTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(WinRecord, StoresTheNextLevelsKeyAndReportsTheRestaurantsLabel) {
    const RecordCase& k = GetParam();
    // Set before the first frame, since the level starts there.
    SelectedRestaurant::selectedTable() = k.restaurant;
    // One bread meets each target: it pays the 10 coins or is the 1 order. levelOf ignores the
    // number for a customer-based level, which ends with its single customer.
    select(k.index, levelOf(k.type, {{OrderTpye::bread}}, k.type == LevelType::TimeBased ? 10 : 1));
    frames(1);
    ASSERT_TRUE(serveUntilTheEnd());
    // Compares the whole store, so a win that wrote another key, or the key of another restaurant,
    // fails here.
    EXPECT_EQ(saved.all(), (std::map<std::string, int32_t>{{"Coins", 10}, {k.key, 1}}));
    std::vector<Event> expected{kStart};
    if (k.report) expected.push_back({"GamePlay", "LevelCompleted", *k.report});
    EXPECT_EQ(analytics.events, expected);
    // Checks the three popups in turn: the expected one must be up and the other two down. popup
    // == k.popup compares text, as one side is a std::string.
    for (const char* popup : {"LevelComplete", "FinalPopUp", "LevelFail"})
        EXPECT_EQ(active(std::string("Canvas/") + popup), popup == k.popup) << popup;
}

// Keys hold index + 2 while labels hold the index itself: index 10 in restaurant 2 stores Mode12
// and reports 10. The two rows at index 49 differ in type alone, and just the customer-based one
// shows the final popup and reports no win.
INSTANTIATE_TEST_SUITE_P(
    Restaurants, WinRecord,
    ::testing::Values(
        RecordCase{"DinnerEleventhLevel", 2, 10, LevelType::TimeBased, "Mode12", " Dinner 关卡10", "LevelComplete"},
        RecordCase{"BreakfastCustomers", 1, 3, LevelType::CustomerBased, "Level5", " BreakFas关卡3", "LevelComplete"},
        RecordCase{"BreakfastOrders", 1, 3, LevelType::OrderBased, "Level5", " BreakFast 关卡3", "LevelComplete"},
        RecordCase{"FiftiethCustomerLevel", 1, 49, LevelType::CustomerBased, "Level51", std::nullopt, "FinalPopUp"},
        RecordCase{"FiftiethOrderLevel", 1, 49, LevelType::OrderBased, "Level51", " BreakFast 关卡49", "LevelComplete"},
        RecordCase{"HomeCustomers", 11, 0, LevelType::CustomerBased, "home2", " home 关卡0", "LevelComplete"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ResultsTest, AFailureReportsTheSameLabelInEveryRestaurant) {
    SelectedRestaurant::selectedTable() = 5;
    // Ten orders in one second with nobody served: the clock ends it well within the three seconds
    // allowed.
    select(7, levelOf(LevelType::OrderBased, {{OrderTpye::bread}}, 10, 1));
    frames(1);
    ASSERT_TRUE(runUntil([&] { return !gm().Timer; }, 3));
    // The same text as for restaurant 1 above apart from the index, with no restaurant name in it.
    EXPECT_EQ(analytics.events, (std::vector<Event>{kStart, {"GamePlay", "LevelFailed", "  关卡7"}}));
    EXPECT_TRUE(saved.all().empty());
}

// One count-up: coins is both what the level must have earned and the number of steps the label
// must take.
struct CountCase {
    std::string name;
    CustomerInLevel customer;
    int coins;
    bool music;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class CountUp : public ResultsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountUp, CountsTheLevelsCoinsOnePerFrameThenPlaysTheFinalSound) {
    const CountCase& k = GetParam();
    // One customer makes up the level, so it ends when that customer is done. The 300 seconds
    // outlast the patience of the one who orders nothing.
    select(0, levelOf(LevelType::CustomerBased, {k.customer}, 0, 300));
    saved.write("Music", k.music ? 1 : 0);
    frames(1);
    ASSERT_TRUE(serveUntilTheEnd(150));  // a customer without orders leaves when its patience is used up
    ASSERT_EQ(lh().coinsInLevel, k.coins);
    engine::Journal::clear();  // the win's own sound is behind us

    // Frame by frame: what the label shows, how many effects were heard, whether the count sounds.
    struct Frame {
        std::string label;
        size_t heard;
        bool counting;
    };
    std::vector<Frame> seen;
    // runUntil asks before each frame, so the lambda adds one entry per frame, and it records
    // before it tests. The last entry is therefore the frame in which scoreFinal is first heard.
    ASSERT_TRUE(runUntil(
        [&] {
            seen.push_back({text("Canvas/LevelComplete/CoinsText"), effects().size(), countingSound().isPlaying()});
            return !effects().empty() && effects().back() == "scoreFinal";
        },
        5));
    // These two levelComplete sounds come on top of the one heard at the win, which was cleared
    // from the journal.
    EXPECT_EQ(effects(), (std::vector<std::string>{"levelComplete", "levelComplete", "scoreFinal"}));
    EXPECT_EQ(clipsOn("CoinsText"), k.music ? std::vector<std::string>{"coinCount"} : std::vector<std::string>{});
    EXPECT_FALSE(countingSound().isPlaying());

    std::vector<std::string> counted, expected;
    // The label reads "-" until counting starts. With no coins it stays so, and both lists are
    // empty.
    for (const Frame& f : seen)
        if (f.label != "-") counted.push_back(f.label);
    for (int n = 1; n <= k.coins; ++n) expected.push_back(std::to_string(n));
    EXPECT_EQ(counted, expected) << "one more each frame";
    // The final sound comes in the frame the count reaches its end: right after the second
    // sound when there is nothing to count.
    size_t second = 0;
    while (seen[second].heard < 2) ++second;
    // The last entry is the final sound's frame. For 20 coins, a second sound at entry 12 would
    // put it at entry 32; for none, both fall in the same frame and the difference is 0.
    EXPECT_EQ(seen.size() - 1 - second, static_cast<size_t>(k.coins));
    // Leaves out the last entry, where the counting sound has already stopped.
    for (size_t i = second; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i].counting, k.music) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Coins, CountUp,
    ::testing::Values(CountCase{"TwentyWithMusic", {OrderTpye::cheeseBread}, 20, true},
                      CountCase{"TwentyWithoutMusic", {OrderTpye::cheeseBread}, 20, false},
                      CountCase{"NoneWithMusic", {OrderTpye::None, OrderTpye::None}, 0, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(ResultsTest, TwoCustomersServedATenthApartEachAddToTheBalanceAtOnceAndShowItAQuarterSecondLater) {
    // A target of 1000 keeps the level running after both have paid 10 + 20.
    select(0, levelOf(LevelType::TimeBased, {{OrderTpye::bread}, {OrderTpye::cheeseBread}}, 1000));
    saved.write("Coins", 100);
    frames(1);
    Customer* first = waitingAt(2);
    Customer* second = waitingAt(1);
    ASSERT_TRUE(first && second);
    // Waiting for the second customer took time, so the first could have left meanwhile; both must
    // be at the counter for the deliveries below.
    ASSERT_TRUE(first->hasTime);

    first->completeMyOrder(OrderTpye::bread);
    EXPECT_EQ(saved.read("Coins"), 110);
    frames(5);
    second->completeMyOrder(OrderTpye::cheeseBread);
    // 100 + 10 + 20 is stored while the label still shows 100: the balance does not wait for the
    // display.
    EXPECT_EQ(saved.read("Coins"), 130);
    EXPECT_EQ(text("Canvas/Hud/CoinsText"), "100");
    struct Step {
        int frames;
        std::string label;
    };
    // Frames counted from the first delivery.
    int played = 5;
    // Each sum shows 13 frames after its own delivery: the first at 13, the second, delivered at
    // frame 5, at 18. The frames just before prove that neither comes early.
    for (const Step& s : {Step{12, "100"}, Step{13, "110"}, Step{17, "110"}, Step{18, "130"}}) {
        frames(s.frames - played);
        played = s.frames;
        EXPECT_EQ(text("Canvas/Hud/CoinsText"), s.label) << "after " << s.frames << " frames";
    }
    // The 10 + 20 earned in this level, without the 100 from before.
    EXPECT_EQ(text("Canvas/Hud/CustomerText"), "30");
    EXPECT_EQ(lh().CustomerServed, 2);
}

// The last customer pays just before the clock runs out; its coins reach the bar,
// and the level is won, a quarter second later, when the clock already shows 00:00.
// The next level was kept with those coins, so the win is what the child sees.
TEST_F(ResultsTest, TheLastCoinsOnTheirWayToTheBarWinTheLevelAsTheClockRunsOut) {
    select(0, levelOf(LevelType::CustomerBased, {{OrderTpye::bread}}, 0, 10));
    frames(1);
    Customer* last = waitingAt(2);
    ASSERT_NE(last, nullptr);
    // Leaves under a tenth of a second, less than the coins need to reach the bar, so the clock
    // runs out while they are on their way.
    ASSERT_TRUE(runUntil([&] { return lh().timer < 0.1f; }, 10));
    last->completeMyOrder(OrderTpye::bread);
    EXPECT_EQ(saved.read("Level2"), 1) << "kept with the coins";
    EXPECT_EQ(saved.read("Coins"), 10);
    // Long enough for both the clock and the coins to finish, so the checks see which of the two
    // decided the level.
    runFor(0.5);
    EXPECT_EQ(text("Canvas/Hud/TimerText"), "00:00");
    EXPECT_TRUE(active("Canvas/LevelComplete"));
    EXPECT_FALSE(active("Canvas/LevelFail"));
    EXPECT_EQ(analytics.events, (std::vector<Event>{kStart, {"GamePlay", "LevelCompleted", " BreakFas关卡0"}}));
}

}  // namespace
}  // namespace tapkitchen
