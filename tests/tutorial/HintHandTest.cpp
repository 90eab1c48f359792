// The hint hand in shipped kitchens of three different station networks: with
// a customer waiting and no tap taken for the idle spell, the guide's hand shows
// over the station whose tap brings the earliest customer's order on, with a
// soft call; a tap a station takes puts it away, one it cannot take does not;
// following it serves the customer who came first. It never shows while the guide leads, nor when
// the hints are off.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/Autoplayer.h"
#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "core/SelectedRestaurant.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "level/SceneControllers.h"
#include "level/TappingObject.h"
#include "platform/Journal.h"
#include "support/GameFixture.h"
#include "tutorial/HintHand.h"
#include "tutorial/TutorialManager.h"

namespace tapkitchen {
namespace {

struct Kitchen {
    const char* name;
    int scene;
    int restaurant;
};

void PrintTo(const Kitchen& k, std::ostream* os) { *os << k.name; }

// A toaster fed by baskets; grills fed by a bucket beside a rice cooker that
// starts by itself; a cauldron and a flask.
const auto kKitchens = ::testing::Values(Kitchen{"BreakFast", 3, 1}, Kitchen{"Fish", 14, 6}, Kitchen{"test", 22, 10});

class HintHandTest : public GameFixture<>, public ::testing::WithParamInterface<Kitchen> {
protected:
    // Level 2: no guide.
    void start(int levelIndex = 1) {
        SelectedRestaurant::selectedTable() = GetParam().restaurant;
        GameManager::Instance()->SelectedLevel = levelIndex;
        load(GetParam().scene);
        player_ = std::make_unique<Autoplayer>(world(), kDt);
    }

    HintHand& hint() { return *world().findComponent<HintHand>(); }
    engine::GameObject& hand() { return *world().findComponent<TutorialManager>()->HandIndicator.get(); }
    LevelHandling& level() { return *SceneControllers::levelHandling(); }
    Customer* firstWaiting() {
        for (const auto& c : level().customers)
            if (c && c->hasTime) return c.get();
        return nullptr;
    }
    void untilSomeoneWaits() {
        for (int i = 0; i < 1000 && !firstWaiting(); ++i) player_->frames(1);
        ASSERT_NE(firstWaiting(), nullptr);
    }
    static int calls() {
        int n = 0;
        for (auto& s : engine::Journal::channel("sounds")) n += s["clip"] == "hintShow";
        return n;
    }
    bool shown() { return hand().activeInHierarchy() && hint().pointedAt(); }
    bool showsWithin(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !shown(); ++i) player_->frames(1);
        return shown();
    }

    std::unique_ptr<Autoplayer> player_;
};

TEST_P(HintHandTest, ShowsAfterTheIdleSpellOverATapThatServesTheFirstCustomerFirstAndGoesAtEachTakenTap) {
    start();
    untilSomeoneWaits();
    const double idle = hint().idleSeconds;
    player_->frames(static_cast<int>((idle - 0.3) / kDt));
    EXPECT_FALSE(hand().activeInHierarchy()) << "the child has had less than the idle spell";
    EXPECT_EQ(calls(), 0);
    ASSERT_TRUE(showsWithin(0.6)) << "the hand shows once the idle spell is over";
    EXPECT_EQ(calls(), 1) << "a soft call comes with the hand";

    engine::Ref<Customer> first = firstWaiting();
    for (int taps = 0; !first->FirstOrderDelivered && !first->SecondOrderDelivered; ++taps) {
        ASSERT_LT(taps, 20) << "following the hand does not serve the first customer";
        TappingObject& pointed = *hint().pointedAt();
        EXPECT_EQ(hand().position(), pointed.gameObject().position());
        for (const auto& c : level().customers) {
            if (c.get() == first.get()) continue;
            ASSERT_FALSE(c->FirstOrderDelivered || c->SecondOrderDelivered) << "a later customer was served first";
        }
        player_->tap(pointed);
        EXPECT_FALSE(hand().activeInHierarchy()) << "a tap " << pointed.gameObject().path() << " took puts the hand away";
        if (first->FirstOrderDelivered || first->SecondOrderDelivered) break;
        player_->frames(static_cast<int>(0.5 / kDt));  // an order flying lands
        if (first->FirstOrderDelivered || first->SecondOrderDelivered) break;
        ASSERT_TRUE(showsWithin(idle + 12)) << "the hand comes back after tap " << taps << " (cooking may take a while)";
    }
}

TEST_P(HintHandTest, StaysWhenTheTapIsOneNoStationTakes) {
    start();
    untilSomeoneWaits();
    ASSERT_TRUE(showsWithin(hint().idleSeconds + 1));
    TappingObject* pointed = hint().pointedAt();
    TappingObject* emptyPlate = nullptr;
    for (TappingObject* p : player_->plates())
        if (p != pointed && Autoplayer::contents(*p).empty()) emptyPlate = p;
    ASSERT_NE(emptyPlate, nullptr);
    player_->tap(*emptyPlate);
    EXPECT_TRUE(hand().activeInHierarchy()) << "an empty plate takes no tap";
    EXPECT_EQ(hint().pointedAt(), pointed);
}

TEST_P(HintHandTest, NeverShowsWhenTheHintsAreOff) {
    saved.write(SavedKeys::HintsOff, 1);
    start();
    untilSomeoneWaits();
    EXPECT_FALSE(showsWithin(3 * hint().idleSeconds));
    EXPECT_FALSE(hand().activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Kitchens, HintHandTest, kKitchens, [](const auto& info) { return std::string(info.param.name); });

// The guided first level: the hand is the guide's until its last step, and the
// hint takes it up only afterwards.
class HintAfterTheGuide : public HintHandTest {};

TEST_P(HintAfterTheGuide, NeverPointsWhileTheGuideLeads) {
    start(0);
    player_->frames(1);
    ASSERT_TRUE(GameManager::Instance()->Tutorial);
    int guidedFrames = 0;
    for (int i = 0; i < static_cast<int>(120 / kDt) && GameManager::Instance()->Tutorial; ++i, ++guidedFrames) {
        // A child slow to follow: the guide's hand waits well past the idle spell.
        if (i % static_cast<int>(2 * hint().idleSeconds / kDt) == 0) player_->step();
        else player_->frames(1);
        ASSERT_EQ(hint().pointedAt(), nullptr) << "the hint pointed while the guide led, at frame " << i;
    }
    ASSERT_FALSE(GameManager::Instance()->Tutorial) << "the guide ended";
    EXPECT_GT(guidedFrames * kDt, 3 * hint().idleSeconds);
    // The customer the guide served leaves; the next one comes and waits.
    EXPECT_TRUE(showsWithin(hint().idleSeconds + 10)) << "after the guide the hint helps";
}

INSTANTIATE_TEST_SUITE_P(Guided, HintAfterTheGuide, ::testing::Values(Kitchen{"BreakFast", 3, 1}, Kitchen{"Dinner", 5, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
