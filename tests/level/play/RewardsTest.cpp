// What a child gets back in the BreakFast kitchen: a cheer and a happy face for a
// served customer, its coins flying to a counter that bounces, a sad face for one
// who waited for nothing, a step as customers walk, and a won level that
// celebrates before its coins count up without holding the child.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Restaurants.h"
#include "core/SoundManager.h"
#include "level/BreakFastKitchen.h"
#include "level/CoinFlight.h"
#include "platform/Animator.h"
#include "platform/Label.h"
#include "platform/ParticleEffect.h"
#include "platform/SpriteRenderer.h"

namespace tapkitchen {
namespace {

// The panel the coins fly to: its position is the end of their path and its animator is the
// bounce.
constexpr const char* kCounter = "Canvas/Hud/CoinsPanel";

class Rewards : public BreakFastKitchen {
protected:
    // Level 2 as a coin level that neither ends nor runs out while customers are watched.
    void startLong(std::vector<CustomerInLevel> customers) {
        // Starts index 1 with these values written over the kitchen's own. Neither 100000 coins
        // nor 600 seconds comes near in a test, so a customer's leaving is not mixed up with the
        // level's end.
        start(1, [&](Levels& l) {
            l.myType = LevelType::TimeBased;
            l.coinsInLevel = 100000;
            l.timeOfLevel = 600;
            l.myCustomers = customers;
        });
        closeIntroductionCard();  // a rewritten level may ask for food new to the kitchen
    }
    // Plays frames (nobody taps) until `done` holds; whether it did within the limit.
    bool runUntil(const std::function<bool()>& done, double limitSeconds) {
        for (double t = 0; t < limitSeconds; t += kDt) {
            if (done()) return true;
            world().frame(kDt);
        }
        return done();
    }
    // Records a failure and returns null if nobody comes within ten seconds, so callers assert on
    // the result before using it.
    Customer* firstWaiting() {
        EXPECT_TRUE(runUntil([&] { return !waiting().empty(); }, 10)) << "nobody came to the counter";
        return waiting().empty() ? nullptr : waiting().front();
    }
    static std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& r : engine::Journal::channel("sounds"))
            if (r["source"] == "effectSource") out.push_back(r["clip"]);
        return out;
    }
    static int cheers() {
        int n = 0;
        // rfind with position 0 matches only at the start of the name, and the comparison adds 1
        // or 0. Clips that share the prefix "cheer" thus count alike.
        for (const std::string& clip : effects()) n += clip.rfind("cheer", 0) == 0;
        return n;
    }
    // Coins already marked as destroyed are left out, so an empty list means that none is still on
    // its way.
    std::vector<engine::GameObject*> flyingCoins() {
        std::vector<engine::GameObject*> out;
        for (engine::SpriteRenderer* s : world().findComponents<engine::SpriteRenderer>())
            if (s->gameObject().name() == "FlyingCoin" && !s->gameObject().destroyed()) out.push_back(&s->gameObject());
        return out;
    }
    engine::Animator& animatorOf(const std::string& path) { return *world().find(path)->getComponent<engine::Animator>(); }
    // Reads the part's own switch, whatever the state of the objects above it.
    static bool shownPart(Customer& c, const char* part) { return c.gameObject().find(part)->activeSelf(); }
};

TEST_F(Rewards, AServedCustomerCheersLeavesHappyAndItsCoinsFlyToTheCounterWhichBounces) {
    // A balance other than zero gives the counter a known text, 40, that must hold until the first
    // coin lands.
    saved.write("Coins", 40);
    startLong({{OrderTpye::bread, OrderTpye::None}});
    Customer* c = firstWaiting();
    ASSERT_NE(c, nullptr);
    // Read before the delivery, while the customer stands at the counter, because it walks off
    // later and the coins' starting point must not move with it.
    const float from = c->gameObject().position().x;
    const float to = world().find(kCounter)->position().x;
    engine::Animator& bounce = animatorOf(kCounter);
    EXPECT_FALSE(bounce.enabled());

    c->completeMyOrder(OrderTpye::bread);  // as the flying toast lands
    EXPECT_EQ(cheers(), 1);
    EXPECT_EQ(effects().back(), "hit");
    EXPECT_TRUE(shownPart(*c, "Looks/Happy"));
    EXPECT_FALSE(shownPart(*c, "Looks/Sad"));

    // Early enough that the first coin is still in the air and late enough that a second has set
    // off.
    runUntil([] { return false; }, 0.14);
    std::vector<engine::GameObject*> coins = flyingCoins();
    ASSERT_GE(coins.size(), 2u) << "the coins set off one after another";
    for (engine::GameObject* coin : coins) {
        EXPECT_GT(coin->position().x, from);
        EXPECT_LT(coin->position().x, to);
    }
    EXPECT_FALSE(bounce.enabled()) << "nothing has landed yet";
    EXPECT_EQ(world().find("Canvas/Hud/CoinsPanel/CoinsText")->getComponent<engine::Label>()->text, "40");

    // 0.28 seconds after the delivery in all: the first coin has landed, so the bounce runs and
    // the label has moved on from 40.
    runUntil([] { return false; }, 0.14);
    EXPECT_TRUE(bounce.enabled()) << "the first coin has landed";
    // The bounce is still near its beginning, so it started with a landing just now and not with
    // the delivery.
    EXPECT_LT(bounce.time, 0.1f);
    EXPECT_NE(world().find("Canvas/Hud/CoinsPanel/CoinsText")->getComponent<engine::Label>()->text, "40");

    // By 0.68 seconds the last coin is in as well, and none of the landings has brought another
    // cheer.
    runUntil([] { return false; }, 0.4);
    EXPECT_TRUE(flyingCoins().empty()) << "every coin went into the counter";
    EXPECT_EQ(cheers(), 1);
}

// What makes the customer go: its own patience or the level's clock.
enum class End { Patience, LevelEnds };
// None means that neither the happy nor the sad picture is shown.
enum class Face { Happy, Sad, None };

// A customer's two orders, whether the first is delivered, what ends its wait and the face it must
// leave with.
struct LeavingCase {
    const char* name;
    OrderTpye first, second;
    bool firstDelivered;
    End end;
    Face face;
};

void PrintTo(const LeavingCase& c, std::ostream* os) { *os << c.name; }

class Leaving : public Rewards, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(Leaving, ACustomerLeavesWithTheFaceOfWhatItGot) {
    const LeavingCase& k = GetParam();
    startLong({{k.first, k.second}});
    Customer* c = firstWaiting();
    ASSERT_NE(c, nullptr);
    if (k.firstDelivered) c->completeMyOrder(k.first);
    // Taken after the delivery, so the difference at the end counts just the cheers of the leaving
    // itself.
    const int cheered = cheers();
    // Patience is the height of the customer's bar. Either value is left just above zero, so the
    // next frames use it up and the game itself ends the wait.
    if (k.end == End::Patience) c->TimerBar->size.y = 0.0001f;
    else level().timer = 0.0001f;
    ASSERT_TRUE(runUntil([&] { return !c->hasTime; }, 1));
    runUntil([] { return false; }, 0.1);
    // Coins in the air go with the happy face alone. A half-served customer sent off by the
    // level's end sends none flying, although it had an order delivered.
    EXPECT_EQ(flyingCoins().empty(), k.face != Face::Happy);

    EXPECT_EQ(shownPart(*c, "Looks/Happy"), k.face == Face::Happy);
    EXPECT_EQ(shownPart(*c, "Looks/Sad"), k.face == Face::Sad);
    EXPECT_EQ(cheers() - cheered, k.face == Face::Happy ? 1 : 0);
}

// The second and fourth rows differ only in what ends the wait: the same half-served customer
// leaves happy when its patience runs out, but with neither face when the level ends.
INSTANTIATE_TEST_SUITE_P(
    BreakFast, Leaving,
    ::testing::Values(
        LeavingCase{"LoneOrderPatienceRanOut", OrderTpye::bread, OrderTpye::None, false, End::Patience, Face::Sad},
        LeavingCase{"OneOfTwoThenPatienceRanOut", OrderTpye::bread, OrderTpye::juice, true, End::Patience, Face::Happy},
        LeavingCase{"NothingWhenTheLevelEnds", OrderTpye::bread, OrderTpye::juice, false, End::LevelEnds, Face::None},
        LeavingCase{"OneOfTwoWhenTheLevelEnds", OrderTpye::bread, OrderTpye::juice, true, End::LevelEnds, Face::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rewards, ACustomerStepsAsItWalksInAndOffButStandsStillAtTheCounter) {
    startLong({{OrderTpye::bread, OrderTpye::None}});
    // Takes the customer as soon as it is in the list, before it walks; firstWaiting would return
    // too late to see it come in.
    ASSERT_TRUE(runUntil([&] { return !level().customers.empty(); }, 5));
    Customer* c = level().customers.front().get();
    ASSERT_NE(c->Walking.get(), nullptr);
    engine::Animator& step = *c->Walking.get();
    EXPECT_EQ(step.clip, "bob");
    EXPECT_FALSE(step.enabled()) << "it waits a moment where it appeared";
    ASSERT_TRUE(runUntil([&] { return step.enabled(); }, 1));
    // The steps have begun and the customer is not waiting yet, so this is the walk in.
    EXPECT_FALSE(c->hasTime);

    ASSERT_TRUE(runUntil([&] { return c->hasTime; }, 5));
    EXPECT_FALSE(step.enabled());

    c->completeMyOrder(OrderTpye::bread);
    // Together with the next check this puts the first step of the way out between 0.9 and 1.2
    // seconds after the delivery.
    runUntil([] { return false; }, 0.9);
    EXPECT_FALSE(step.enabled()) << "it pauses before it turns to go";
    ASSERT_TRUE(runUntil([&] { return step.enabled(); }, 0.3));
}

// A win at the given index and type, the popup it must bring, and how many cheers the customer
// itself gives.
struct WinCase {
    const char* name;
    int index;
    LevelType type;
    const char* popup;
    int customerCheers;  // heard before the win
};
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class Winning : public Rewards, public ::testing::WithParamInterface<WinCase> {};

TEST_P(Winning, AWonLevelCelebratesWithBurstsAndOneCheerBeforeItsCoinsCountUp) {
    const WinCase& k = GetParam();
    // One bread from one customer ends either type: it is the single order asked for and also
    // completes the only customer. The customer-based row does not depend on orderInLevel.
    start(k.index, [&](Levels& l) {
        l.myType = k.type;
        l.orderInLevel = 1;
        l.myCustomers = {{OrderTpye::bread, OrderTpye::None}};
    });
    Customer* c = firstWaiting();
    ASSERT_NE(c, nullptr);
    LevelHandling& lh = level();
    // The checks below rest on these three: both delays must be real and in this order, and an
    // empty Celebration would let the loop over the bursts pass without checking anything.
    ASSERT_GT(lh.cheerDelay, 0);
    ASSERT_GT(lh.celebrationTime, lh.cheerDelay);
    ASSERT_FALSE(lh.Celebration.empty());

    c->completeMyOrder(OrderTpye::bread);  // the order that wins the level
    ASSERT_TRUE(runUntil([] { return !GameManager::Instance()->Timer; }, 1));
    // Read in the frame where the win is noticed; both delays below are measured from here.
    const double won = engine::Time::time();
    ASSERT_TRUE(world().find(k.popup)->activeInHierarchy());
    for (const auto& burst : lh.Celebration) EXPECT_EQ(burst->plays, 1) << burst->gameObject().path();
    EXPECT_EQ(animatorOf(std::string(k.popup) + "/Panel").clip, "pop");
    // None yet when the order wins the level at once, one when the customer was cheered first. The
    // celebration's own cheer comes on top, after cheerDelay.
    EXPECT_EQ(cheers(), k.customerCheers) << "a customer whose order wins the level leaves the cheer to it";

    ASSERT_TRUE(runUntil([&] { return cheers() == k.customerCheers + 1; }, 2));
    // Allows two frames, since time moves in steps of kDt and the cheer is noticed at a frame's
    // end.
    EXPECT_NEAR(engine::Time::time() - won, lh.cheerDelay, 2 * kDt);
    if (k.type == LevelType::CustomerBased) return;  // the final popup counts no coins

    engine::AudioSource& counting = *lh.LevelCompleteCoinsText->gameObject().getComponent<engine::AudioSource>();
    EXPECT_FALSE(counting.isPlaying()) << "the coins wait for the celebration";
    ASSERT_TRUE(runUntil([&] { return counting.isPlaying(); }, 2));
    EXPECT_NEAR(engine::Time::time() - won, lh.celebrationTime + 0.11, 3 * kDt);
    // Still the same number once the counting has begun: the celebration cheers once.
    EXPECT_EQ(cheers(), k.customerCheers + 1);
}

// Index 49 with a customer-based level brings the final popup, so that row ends before the checks
// on counting coins.
INSTANTIATE_TEST_SUITE_P(
    BreakFast, Winning,
    ::testing::Values(WinCase{"ByItsOrders", 1, LevelType::OrderBased, "Canvas/LevelComplete", 0},
                      WinCase{"TheLastLevel", 49, LevelType::CustomerBased, "Canvas/FinalPopUp", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Every kitchen greets the child on its first level only, and celebrates a win
// for no longer than a child is glad to wait.
class KitchenRewards : public GameFixture<>, public ::testing::WithParamInterface<Restaurants::Row> {};

TEST_P(KitchenRewards, GreetsItsFirstLevelAndCelebratesBriefly) {
    const Restaurants::Row& r = GetParam();
    // Counts the clips whose names start with "greet", whichever kitchen they belong to, so
    // another kitchen's greeting would show up too.
    auto greetings = [] {
        int n = 0;
        for (const auto& s : engine::Journal::channel("sounds")) n += s["clip"].get<std::string>().rfind("greet", 0) == 0;
        return n;
    };
    // Plays the first and second level from a new launch each. The second must count 0, so a
    // greeting left over from the first turn would fail it.
    for (int index : {0, 1}) {
        launch();
        // Restaurant and level are set before the scene loads, so the kitchen starts with them in
        // place.
        SelectedRestaurant::selectedTable() = r.number;
        GameManager::Instance()->SelectedLevel = index;
        load(r.gameplay);
        frames(2);
        LevelHandling& lh = *SceneControllers::levelHandling();
        // Holds on both levels: the second has the kitchen's greeting at hand too and just does
        // not play it.
        EXPECT_EQ(lh.Greeting.name, std::string("greet") + r.name);
        EXPECT_EQ(greetings(), index == 0 ? 1 : 0) << "level " << index + 1;
        EXPECT_LE(lh.celebrationTime, 2);
        // The cheer has to fall inside the celebration, before the coins start to count.
        EXPECT_LT(lh.cheerDelay, lh.celebrationTime);
        EXPECT_NE(lh.CoinsToCounter.get(), nullptr);
    }
}

// Takes its cases from the restaurant table, so a row added there is tested without a change here;
// its name becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenRewards, ::testing::ValuesIn(Restaurants::all().begin(), Restaurants::all().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
