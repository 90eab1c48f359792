// The tutorial guide on a small kitchen (tests/fixtures/tutorial): three
// stations, the hand, the burn popup and three counter places. Stations are
// built and tested elsewhere; here the notifications they send are called
// directly, and the engine runs at a fixed frame time.
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SelectedRestaurant.h"
#include "level/LevelHandling.h"
#include "level/TappingObject.h"
#include "platform/Camera.h"
#include "platform/HeadlessDevice.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/LocalAdverts.h"
#include "platform/SceneError.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/Time.h"
#include "support/GameFixture.h"

namespace tapkitchen {
namespace {

// Both the first load and the reload in LeavingBeforeTheEndStoresNothing use this scene number.
constexpr int kKitchen = 3;
// The order matters: held() and expectPointingAt() use the index into this list as the station's
// place, and the tests expect step i of level 0 to point at entry i.
const std::vector<std::string> kStations = {"Kitchen/Bread", "Kitchen/Toaster", "Kitchen/Plate"};

class TutorialTest : public GameFixture<engine::LocalAdverts, engine::HeadlessDevice> {
protected:
    // The selected restaurant outlives a single test, so it is put back to 1 before each one.
    TutorialTest() : GameFixture(TK_FIXTURES_DIR "/tutorial") { SelectedRestaurant::selectedTable() = 1; }

    // Opens the kitchen on a level of a restaurant; the level's clock is running, as
    // the level controller leaves it on its first frame.
    void play(int level, int restaurant = 1) {
        // Level, restaurant and clock are set before the load, because the guide decides while the
        // scene starts whether it runs. The clock starts as true so that a later false can only
        // come from the guide.
        GameManager::Instance()->SelectedLevel = level;
        SelectedRestaurant::selectedTable() = restaurant;
        GameManager::Instance()->Timer = true;
        load(kKitchen);
        frames(1);
    }
    // Adding 0.5 rounds to the nearest whole frame. A quotient that comes out as 24.9999 gives 25
    // frames, where plain truncation would give 24 and end the wait one frame early.
    void wait(double seconds) { frames(static_cast<int>(seconds / kDt + 0.5)); }

    // These helpers look their object up on every call, so they stay right after a scene is loaded
    // again. Each dereferences the result at once, so the fixture scene must contain the object.
    TutorialManager& guide() { return *world().findComponent<TutorialManager>(); }
    LevelHandling& level() { return *engine::Camera::main()->gameObject().getComponent<LevelHandling>(); }
    engine::GameObject& hand() { return *world().find("Hand"); }
    engine::GameObject& burnPopup() { return *world().find("Canvas/BurnPopup"); }
    TappingObject& station(size_t i) { return *world().find(kStations[i])->getComponent<TappingObject>(); }
    // Which stations are held, in AllItemsInGame order.
    std::vector<bool> held() {
        std::vector<bool> out;
        for (size_t i = 0; i < kStations.size(); ++i) out.push_back(station(i).stopMyWorking);
        return out;
    }
    // Only station `i` works, and the hand (shown or not) stands on it.
    void expectPointingAt(size_t i, bool handShown) {
        // Every station but one must be held, so a guide that frees two stations, or none, fails
        // here.
        std::vector<bool> expected(kStations.size(), true);
        expected[i] = false;
        EXPECT_EQ(held(), expected);
        EXPECT_EQ(hand().activeSelf(), handShown);
        // Only x and y are compared; the hand's depth may differ from the station's.
        const engine::Vec3 at = station(i).gameObject().position();
        EXPECT_FLOAT_EQ(hand().position().x, at.x);
        EXPECT_FLOAT_EQ(hand().position().y, at.y);
    }
    // A tutorial level that has reached its first step.
    void pointingAtTheFirstStep() {
        play(0);
        // The guide starts after 0.2 s and the hand then takes 0.5 s to move, so the first step is
        // reached at 0.7 s.
        wait(0.2 + 0.5);
        ASSERT_EQ(guide().itemCounter, 0);
        expectPointingAt(0, true);
    }

};

struct SetUpCase {
    const char* name;
    int restaurant;
    int level;
    std::vector<std::string> finished;  // tutorial keys stored as done
    bool runs;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const SetUpCase& c, std::ostream* os) { *os << c.name; }

class TutorialSetUpTest : public TutorialTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(TutorialSetUpTest, RunsOnlyOnAMarkedLevelOfTheFirstTwoRestaurantsNotYetFinished) {
    // The keys must be in the store before play(), since the guide has already made its choice
    // when play() returns.
    for (const auto& key : GetParam().finished) saved.write(key, 1);
    play(GetParam().level, GetParam().restaurant);
    const bool runs = GetParam().runs;
    EXPECT_EQ(GameManager::Instance()->Tutorial, runs);
    // Holding the stations does not wait for the 0.2 s start: after the first frame all are held
    // when the guide runs, and none when it does not.
    EXPECT_EQ(held(), std::vector<bool>(kStations.size(), runs));
    wait(1);
    // A normal level keeps its clock, its counter places and a hidden hand.
    EXPECT_EQ(GameManager::Instance()->Timer, !runs);
    // With the guide running, the outer two places are marked and only the middle one is left
    // open.
    EXPECT_EQ(level().statusOfPoints, (std::vector<bool>{runs, false, runs}));
    EXPECT_EQ(hand().activeSelf(), runs);
}

// Each restaurant looks at its own key: restaurant 1 still runs the guide when only TutorialMode0
// is stored, and restaurant 2 is stopped by that same key.
INSTANTIATE_TEST_SUITE_P(
    Levels, TutorialSetUpTest,
    ::testing::Values(SetUpCase{"BreakFastFirstTime", 1, 0, {}, true},
                      SetUpCase{"BreakFastFinished", 1, 0, {"Tutorial0"}, false},
                      SetUpCase{"BreakFastWhenOnlyTheDinnerKeyIsStored", 1, 0, {"TutorialMode0"}, true},
                      SetUpCase{"DinnerFirstTime", 2, 0, {}, true},
                      SetUpCase{"DinnerFinished", 2, 0, {"TutorialMode0"}, false},
                      SetUpCase{"ThirdRestaurant", 3, 0, {}, false},
                      SetUpCase{"LevelWithoutTutorial", 1, 1, {}, false},
                      SetUpCase{"LevelTheTableDoesNotList", 1, 5, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, HoldsTheClockAndTheOuterPlacesAfterAFifthOfASecondThenPointsAtTheFirstStation) {
    play(0);
    EXPECT_EQ(held(), (std::vector<bool>{true, true, true}));
    wait(0.1);
    EXPECT_TRUE(GameManager::Instance()->Timer);  // still starting
    // 0.1 s and 0.14 s add up to 0.24 s, just past the 0.2 s start but well before the hand's 0.5
    // s move is over.
    wait(0.14);
    EXPECT_FALSE(GameManager::Instance()->Timer);
    EXPECT_EQ(level().statusOfPoints, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(hand().activeSelf());  // moving
    wait(0.5);
    expectPointingAt(0, true);
}

TEST_F(TutorialTest, ATapMovesTheHandToTheNextStationAfterHalfASecond) {
    pointingAtTheFirstStep();
    guide().ObjectTapped();
    EXPECT_EQ(guide().itemCounter, 1);
    // The counter moves on at once, but no station is free until the hand arrives, not even the
    // one just tapped.
    EXPECT_EQ(held(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(hand().activeSelf());
    wait(0.4);
    EXPECT_FALSE(hand().activeSelf());
    // 0.52 s have now passed since the tap, just over the half second of the move.
    wait(0.12);
    expectPointingAt(1, true);
}

TEST_F(TutorialTest, ATapThatStartsCookingKeepsTheHandHiddenUntilTheCookingEnds) {
    pointingAtTheFirstStep();
    guide().ObjectTappedWithTimer();
    // One second is well past the 0.5 s move, so the next station is already free here and only
    // the hand is still held back.
    wait(1);
    expectPointingAt(1, false);
    // TurnHand() shows the hand within the call; no frame is needed before the check.
    guide().TurnHand();
    expectPointingAt(1, true);
}

TEST_F(TutorialTest, ADoubleTapGoesOneStepBackAndHidesTheBurnPopup) {
    pointingAtTheFirstStep();
    guide().ObjectTapped();
    wait(0.6);
    // The popup is opened first, so that finding it hidden afterwards proves the double tap closed
    // it.
    guide().ShowBurnPopup();
    guide().ObjectDoubleTapped();
    EXPECT_EQ(guide().itemCounter, 0);
    EXPECT_FALSE(burnPopup().activeSelf());
    EXPECT_FALSE(hand().activeSelf());
    wait(0.6);
    expectPointingAt(0, true);
}

// The counter stops at 0 instead of dropping to -1, which would be no valid step.
TEST_F(TutorialTest, ADoubleTapAtTheFirstStepStaysThere) {
    pointingAtTheFirstStep();
    guide().ObjectDoubleTapped();
    EXPECT_EQ(guide().itemCounter, 0);
    wait(0.6);
    expectPointingAt(0, true);
}

TEST_F(TutorialTest, TheLastStepHandsTheLevelBackAndRemembersTheTutorialForBothRestaurants) {
    pointingAtTheFirstStep();
    guide().ObjectTapped();
    wait(0.6);
    guide().ObjectTappedWithTimer();
    wait(0.6);
    guide().TurnHand();
    // This third tap ends the guide within the call, so the checks below need no wait.
    guide().ObjectTapped();
    EXPECT_FALSE(GameManager::Instance()->Tutorial);
    EXPECT_TRUE(GameManager::Instance()->Timer);
    EXPECT_EQ(level().statusOfPoints, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(held(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(hand().activeSelf());
    EXPECT_EQ(saved.read("Tutorial0"), 1);
    // Only restaurant 1 was played, yet the key restaurant 2 looks at is stored too, so finishing
    // in one kitchen also switches the guide off in the other.
    EXPECT_EQ(saved.read("TutorialMode0"), 1);
}

TEST_F(TutorialTest, LeavingBeforeTheEndStoresNothing) {
    pointingAtTheFirstStep();
    guide().ObjectTapped();
    wait(0.6);
    // The scene is replaced with the guide on its second step, before anything is stored.
    world().loadSceneNow(*world().scene(kKitchen));
    frames(1);
    EXPECT_TRUE(saved.all().empty());
    EXPECT_TRUE(GameManager::Instance()->Tutorial);  // it starts again
}

// The guide's end is final: a hand move still under way stays undone.
TEST_F(TutorialTest, StepsDoneInQuickSuccessionEndTheTutorialWithEveryStationFree) {
    pointingAtTheFirstStep();
    // No frame passes between the three taps, so the moves begun by the first two are still
    // pending when the third ends the guide. Waiting 1 s gives them time to finish; one that still
    // took effect would show the hand or hold stations again.
    guide().ObjectTapped();
    guide().ObjectTapped();
    guide().ObjectTapped();
    wait(1);
    EXPECT_FALSE(GameManager::Instance()->Tutorial);
    EXPECT_EQ(held(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(hand().activeSelf());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(world().errors().empty()) << world().errors().front();
}

// Stations show the burn popup in every level; its own button closes it.
TEST_F(TutorialTest, TheBurnPopupShowsOnABurnAndItsCloseButtonHidesIt) {
    play(1);
    guide().ShowBurnPopup();
    frames(1);
    EXPECT_TRUE(burnPopup().activeSelf());
    // Pointer input is fed in screen coordinates, so the button's world position goes through the
    // camera first.
    const engine::Vec2 close = engine::Camera::main()->worldToScreen(world().find("Canvas/BurnPopup/Close")->position());
    // Press and release are fed in separate frames, so the button sees first one and then the
    // other.
    engine::Input::feedPointerDown(close);
    frames(1);
    engine::Input::feedPointerUp(close);
    frames(1);
    EXPECT_FALSE(burnPopup().activeSelf());
}

struct BadGuideCase {
    // Base name of a scene under bad/. It also becomes the test's name, so it may hold only
    // letters, digits and underscores.
    const char* file;
    const char* problem;  // a piece of the message
};
void PrintTo(const BadGuideCase& c, std::ostream* os) { *os << c.file; }

class BadGuideTest : public ::testing::TestWithParam<BadGuideCase> {};

TEST_P(BadGuideTest, IsRefusedWithOneMessageNamingTheGuide) {
    try {
        engine::World world;  // the loader's objects belong to a run
        engine::SceneLoader(TK_FIXTURES_DIR "/tutorial").loadScene(std::string("bad/") + GetParam().file + ".json", "", -1);
        // Reached only when the loader throws nothing.
        ADD_FAILURE() << "the scene was taken";
    } catch (const engine::SceneError& e) {
        // The error must point at a component of the first object, so each bad scene has to keep
        // its guide on object 0.
        EXPECT_NE(e.pointer.find("/objects/0/components/"), std::string::npos) << e.what();
        EXPECT_NE(e.problem.find(GetParam().problem), std::string::npos) << e.what();
    }
}

// The burn popup is required even without a tutorial, as it can show in any level; the hand, the
// steps and the level controller are asked for in scenes that have one.
INSTANTIATE_TEST_SUITE_P(Files, BadGuideTest,
                         ::testing::Values(BadGuideCase{"step_out_of_range", "GameLevel/0/NumberOfItems/1"},
                                           BadGuideCase{"tutorial_without_steps", "at least one step"},
                                           BadGuideCase{"tutorial_without_hand", "HandIndicator"},
                                           BadGuideCase{"without_burn_popup", "BurnPopup"},
                                           BadGuideCase{"tutorial_without_level_controller", "LevelHandling"}),
                         [](const auto& info) { return std::string(info.param.file); });

}  // namespace
}  // namespace tapkitchen
