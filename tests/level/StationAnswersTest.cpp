// A station answers every press a child makes: it squashes and springs back when
// it takes the tap; it shakes with a soft "not now" when it cannot take it now
// (cooking, full, nothing to serve, locked); burnt food thrown away has its own
// sound and a puff.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BreakFastKitchen.h"
#include "core/Restaurants.h"
#include "level/TappingObject.h"
#include "platform/Animator.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Motion.h"
#include "platform/ParticleEffect.h"

namespace tapkitchen {
namespace {

using Texts = std::vector<std::string>;

void tapAt(engine::GameObject& station, engine::Engine& world, float dt) {
    const engine::Vec2 at = engine::Camera::main()->worldToScreen(station.getComponent<engine::BoxCollider2D>()->worldCentre());
    engine::Input::feedPointerDown(at);
    world.frame(dt);
    engine::Input::feedPointerUp(at);
    world.frame(dt);
}

// The clip a station's look plays now, or "" when it plays none.
std::string look(const engine::GameObject& station) {
    const auto* animator = station.getComponent<engine::Animator>();
    if (!animator || !animator->enabled()) return "";
    const auto length = engine::motion::clipLength(animator->clip);
    return length && animator->time < *length ? animator->clip : "";
}

Texts heard() {
    Texts clips;
    for (const auto& r : engine::Journal::channel("sounds")) clips.push_back(r.at("clip").get<std::string>());
    return clips;
}

class StationAnswers : public BreakFastKitchen {
protected:
    engine::GameObject& at(const std::string& path) { return *world().find(path); }
    TappingObject& station(const std::string& path) { return *at(path).getComponent<TappingObject>(); }
    // Taps after the last tap's double-tap spell; the answer is still on show.
    void tap(const std::string& path) {
        frames(30);
        engine::Journal::clear();
        tapAt(at(path), world(), kDt);
    }
};

struct RefusalCase {
    const char* name;
    Texts before;  // taps that bring the station to where it cannot take one now
    std::string station;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class NotNowTest : public StationAnswers, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(NotNowTest, ShakesWithASoftSound) {
    ASSERT_NO_FATAL_FAILURE(start(10));  // level 11 brings the eggs and the pan
    closeIntroductionCard();
    runFor(1);
    for (const std::string& path : GetParam().before) tap(path);
    tap(GetParam().station);
    EXPECT_EQ(look(at(GetParam().station)), "shake");
    EXPECT_EQ(heard(), Texts{"notNow"});
    runFor(1);
    EXPECT_EQ(look(at(GetParam().station)), "") << "the shake is over in a moment";
}

INSTANTIATE_TEST_SUITE_P(
    Stations, NotNowTest,
    ::testing::Values(RefusalCase{"StillCooking", {"Kitchen/BreadBasket"}, "Kitchen/Toaster1"},
                      RefusalCase{"EveryTargetFull", {"Kitchen/BreadBasket", "Kitchen/BreadBasket"}, "Kitchen/BreadBasket"},
                      RefusalCase{"NothingToServe", {}, "Counter/Plate1"},
                      RefusalCase{"EmptyPan", {}, "Kitchen/FryingPan"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StationAnswers, ATakenTapSquashesTheStationWithItsOwnSound) {
    ASSERT_NO_FATAL_FAILURE(start(10));  // level 11 brings the eggs and the pan
    closeIntroductionCard();
    runFor(1);
    tap("Kitchen/BreadBasket");
    EXPECT_EQ(look(at("Kitchen/BreadBasket")), "squash");
    EXPECT_EQ(heard(), Texts{"breadPick"});
    runFor(1);
    EXPECT_EQ(look(at("Kitchen/BreadBasket")), "") << "the squash is over in a moment";
}

TEST_F(StationAnswers, ALockedStationShakes) {
    ASSERT_NO_FATAL_FAILURE(start(10));  // level 11 brings the eggs and the pan
    closeIntroductionCard();
    runFor(1);
    station("Kitchen/EggBasket").AllowedForWork = false;
    tap("Kitchen/EggBasket");
    EXPECT_EQ(look(at("Kitchen/EggBasket")), "shake");
    EXPECT_EQ(heard(), Texts{"notNow"});
    EXPECT_FALSE(station("Kitchen/FryingPan").startedTheItem);
}

TEST_F(StationAnswers, BurntFoodGoesInTheBinWithItsSoundAndAPuff) {
    ASSERT_NO_FATAL_FAILURE(start(10));  // level 11 brings the eggs and the pan
    closeIntroductionCard();
    runFor(1);
    tap("Kitchen/EggBasket");
    runFor(20);
    ASSERT_TRUE(station("Kitchen/FryingPan").itemIsBurn);
    const int puffs = at("SoundManager/Puff").getComponent<engine::ParticleEffect>()->plays;
    engine::Journal::clear();
    tapAt(at("Kitchen/FryingPan"), world(), kDt);
    frames(10);
    tapAt(at("Kitchen/FryingPan"), world(), kDt);
    EXPECT_EQ(heard(), (Texts{"notNow", "throwAway"})) << "a single tap cannot take it; the double tap bins it";
    EXPECT_EQ(at("SoundManager/Puff").getComponent<engine::ParticleEffect>()->plays, puffs + 1);
    EXPECT_FALSE(station("Kitchen/FryingPan").itemIsBurn);
}

// Every station of every kitchen answers a tap with a sound and a look.
class EveryStation : public GameFixture<>, public ::testing::WithParamInterface<int> {};

TEST_P(EveryStation, AnswersATap) {
    const Restaurants::Row& row = *Restaurants::byNumber(GetParam());
    SelectedRestaurant::selectedTable() = row.number;
    GameManager::Instance()->SelectedLevel = 2;
    reachLevels(row.number, 3);
    load(row.gameplay);
    closeIntroductionCard();
    runFor(1);
    std::vector<std::string> silent, still;
    for (TappingObject* s : world().findComponents<TappingObject>()) {
        engine::GameObject& o = s->gameObject();
        if (!o.getComponent<engine::BoxCollider2D>()) continue;
        engine::Journal::clear();
        tapAt(o, world(), kDt);
        if (engine::Journal::channel("sounds").empty()) silent.push_back(o.path());
        if (look(o).empty()) still.push_back(o.path());
        frames(30);  // past a double tap
    }
    EXPECT_EQ(silent, Texts{}) << "tapped without a sound";
    EXPECT_EQ(still, Texts{}) << "tapped without a change of look";
}

INSTANTIATE_TEST_SUITE_P(Kitchens, EveryStation, ::testing::Range(1, 12),
                         [](const auto& info) { return std::string(Restaurants::byNumber(info.param)->name); });

}  // namespace
}  // namespace tapkitchen
