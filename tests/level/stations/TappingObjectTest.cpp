// One station at a time: burning and the double tap that clears it, the pause
// rules, locks, and how long cooking and burning take.
#include "level/TappingObject.h"

#include <gtest/gtest.h>

#include <ostream>

#include "StationKitchen.h"
#include "platform/Image.h"

namespace tapkitchen {
namespace {

using Texts = std::vector<std::string>;

// ---- Burning

struct BurnCase {
    const char* name;
    bool tutorial;
    Texts notes;  // what the guide hears from the egg's way onto the pan to the double tap
};
void PrintTo(const BurnCase& c, std::ostream* os) { *os << c.name; }

class BurnTest : public StationKitchen, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(BurnTest, ABurntPanRefusesATapAndADoubleTapClearsIt) {
    GameManager::Instance()->Tutorial = GetParam().tutorial;
    press("Egg");
    wait(2 + 10 + 0.2);  // 2 s to cook at upgrade level 0, then 10 s to burn

    TappingObject& pan = station("Pan");
    ASSERT_TRUE(pan.itemIsBurn);
    // "wrong" follows "burnt" before the pan has been pressed. The same list is compared again at
    // the end, which proves that neither press on the pan added a clip.
    EXPECT_EQ(heard(), (Texts{"eggTap", "baked", "burnt", "wrong"}));
    EXPECT_EQ(picture("Pan/Egg"), "emoji:1F4A9");
    EXPECT_FALSE(object("Pan/Timer")->activeSelf());

    press("Pan");
    EXPECT_TRUE(pan.itemIsBurn) << "a single tap must not take a burnt egg";
    EXPECT_TRUE(holds("Pan", 0));

    // At 0.02 s a frame, 15 frames make 0.3 s from press to press; the first press has already run
    // two of them, one for down and one for up.
    frames(15 - 2);  // the second press lands 0.3 s after the first
    press("Pan");
    EXPECT_FALSE(pan.itemIsBurn);
    EXPECT_FALSE(holds("Pan", 0));
    EXPECT_FALSE(pan.startedTheItem);
    EXPECT_FALSE(object("Pan/Egg")->activeSelf());
    EXPECT_FALSE(object("Pan/Timer/Burn")->activeSelf());
    EXPECT_EQ(heard(), (Texts{"eggTap", "baked", "burnt", "wrong"})) << "neither press was a tap";
    // The single tap on the burnt pan leaves no note. The double tap gives ObjectDoubleTapped in
    // the tutorial and CLoseBurnPopUp outside it.
    EXPECT_EQ(notes(), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(
    Stations, BurnTest,
    ::testing::Values(BurnCase{"OutsideTheTutorial", false, {"ShowBurnPopup", "CLoseBurnPopUp"}},
                      BurnCase{"InTheTutorial", true, {"ObjectTappedWithTimer", "TurnHand", "ShowBurnPopup", "ObjectDoubleTapped"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Double taps

struct GapCase {
    const char* name;
    double gap;  // seconds between the two presses
    bool doubleTap;
};
void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name << " (" << c.gap << " s)"; }

class DoubleTapTest : public StationKitchen, public ::testing::WithParamInterface<GapCase> {};

// Butter hands its item to the first free tray; the first press of a double tap is an ordinary tap.
TEST_P(DoubleTapTest, TwoPressesOnButter) {
    // The tap takes effect at once, without waiting to see whether a second press follows, so
    // TrayA is filled in all four cases.
    press("Butter");
    EXPECT_TRUE(holds("TrayA", 0));
    EXPECT_FALSE(holds("TrayB", 0));

    // For 0.48 s this is 24 frames less the two the first press ran, so 22. Rounding matters
    // because the quotient of two decimals can fall just under the whole number and a plain cast
    // would lose a frame.
    frames(static_cast<int>(std::lround(GetParam().gap / kDt)) - 2);
    press("Butter");
    const bool twoTaps = !GetParam().doubleTap;
    EXPECT_TRUE(holds("TrayA", 0));
    EXPECT_EQ(holds("TrayB", 0), twoTaps) << "with the first tray full, a second tap fills the second";
    EXPECT_EQ(heard(), Texts(twoTaps ? 2 : 1, "butterTap"));
    // Outside the tutorial a tap sends the guide nothing, but a double tap sends CLoseBurnPopUp
    // even though nothing has burnt.
    EXPECT_EQ(notes(), twoTaps ? Texts() : Texts{"CLoseBurnPopUp"});
}

INSTANTIATE_TEST_SUITE_P(Stations, DoubleTapTest,
                         ::testing::Values(GapCase{"ThirdOfASecondApartIsADoubleTap", 0.3, true},
                                           GapCase{"JustUnderHalfASecondIsADoubleTap", 0.48, true},
                                           GapCase{"JustOverHalfASecondIsTwoTaps", 0.52, false},
                                           GapCase{"SixTenthsApartIsTwoTaps", 0.6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pauses

struct HoldCase {
    const char* name;
    void (*hold)(GameManager&);
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HoldTest : public StationKitchen, public ::testing::WithParamInterface<HoldCase> {
protected:
    void hold() { GetParam().hold(*GameManager::Instance()); }
    // Replaces the whole state with a fresh one instead of undoing the single change, so it serves
    // both ways of holding; Timer must then be switched on again, as the fixture's constructor
    // does.
    void release() {
        *GameManager::Instance() = GameManager{};
        GameManager::Instance()->Timer = true;
    }
};

TEST_P(HoldTest, StationsIgnoreTapsAndTimersStandStillUntilReleased) {
    press("Egg");
    wait(0.96);
    engine::Image& cook = *station("Pan").timerImage.get();
    // A copy of the value, while cook refers to the live bar. 0.96 s of the 2 s of cooking fills
    // about 0.48.
    const float cooked = cook.fillAmount();
    ASSERT_GT(cooked, 0.4f);

    hold();
    wait(1);
    press("Butter");
    // Compared exactly: a held bar must not move by even one frame. The checks after a release
    // allow a small error for summed steps.
    EXPECT_EQ(cook.fillAmount(), cooked);
    EXPECT_FALSE(holds("TrayA", 0)) << "a tap while held";
    EXPECT_EQ(heard(), Texts{"eggTap"});

    release();
    // 0.5 s of 2 s is a quarter of the bar; the time spent on hold must not show.
    wait(0.5);
    EXPECT_NEAR(cook.fillAmount(), cooked + 0.25f, 1e-4) << "cooking goes on from where it stood";

    // Cooking time outside the hold is now about 0.96 + 0.5 + 1.5 = 2.96 s, so the egg was done
    // after 2 s and the burn bar has run for roughly 1 s of its 10.
    wait(1.5);
    ASSERT_TRUE(station("Pan").OnTheBurn);
    engine::Image& burn = *station("Pan").burnTimerImage.get();
    const float burning = burn.fillAmount();
    hold();
    wait(2);
    EXPECT_EQ(burn.fillAmount(), burning);
    release();
    wait(1);
    EXPECT_NEAR(burn.fillAmount(), burning + 0.1f, 1e-4) << "burning goes on from where it stood";
}

INSTANTIATE_TEST_SUITE_P(Stations, HoldTest,
                         ::testing::Values(HoldCase{"APopupIsOpen", [](GameManager& gm) { gm.ForUI = true; }},
                                           HoldCase{"TheLevelHasEnded", [](GameManager& gm) { gm.Timer = false; }}),
                         [](const auto& info) { return std::string(info.param.name); });

class StationInTutorialTest : public StationKitchen {};

// Sets both conditions that hold a station in HoldTest, and the tutorial overrides them for timers
// and taps alike.
TEST_F(StationInTutorialTest, APopupStopsNothingWhileTheTutorialRuns) {
    GameManager& gm = *GameManager::Instance();
    gm.Tutorial = true;
    gm.ForUI = true;
    gm.Timer = false;
    press("Egg");
    wait(1);
    EXPECT_GT(station("Pan").timerImage->fillAmount(), 0.4f);
    press("Butter");
    EXPECT_TRUE(holds("TrayA", 0));
}

// ---- Locks and upgrade looks

struct LockCase {
    const char* name;
    int saved;  // under the oven's unlocking key; 2 unlocks it
    bool unlocked;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class LockTest : public StationKitchen, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTest, TheOvenUnlocksFromItsSavedValueAtTheStartOnly) {
    // Loading ran no frame, so values written here are still seen when the oven starts during the
    // first press; the write after that press comes too late.
    saved.write("OvenKey", GetParam().saved);
    saved.write("OvenLook", 1);
    press("Oven");
    saved.write("OvenKey", 2);  // bought during the level: too late for this one
    wait(0.2);
    press("Oven");

    const bool unlocked = GetParam().unlocked;
    TappingObject& oven = station("Oven");
    EXPECT_EQ(oven.AllowedForWork, unlocked);
    EXPECT_EQ(object("Oven/Lock")->activeSelf(), !unlocked);
    EXPECT_EQ(object("Oven/Door")->activeSelf(), unlocked);
    // OvenLook is 1 in every case, yet a locked oven keeps the other picture, so the saved look
    // shows only on an unlocked one.
    EXPECT_EQ(picture("Oven/Door"), unlocked ? "emoji:1F525" : "emoji:1F5C4") << "upgrade look of level 1";
    EXPECT_EQ(oven.OnTheTimer, unlocked);
    EXPECT_EQ(heard(), unlocked ? Texts{"ovenOn"} : Texts{}) << "a cooking oven takes no second tap";
}

INSTANTIATE_TEST_SUITE_P(Stations, LockTest,
                         ::testing::Values(LockCase{"NeverSaved", 0, false}, LockCase{"BelowTheThreshold", 1, false},
                                           LockCase{"AtTheThreshold", 2, true}, LockCase{"AboveTheThreshold", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Cooking and burning times

struct CookCase {
    const char* name;
    // An index into those values: level 1 gives 0.8 and 1 / (1 - 0.8) = 5 s. Level 7 is past the
    // end and takes the last value, 0, hence 1 s.
    int level;           // saved under the pan's upgrade key; its values are 0.5, 0.8, 0
    double cookSeconds;  // 1 / (1 - value)
};
void PrintTo(const CookCase& c, std::ostream* os) { *os << c.name; }

class CookTimeTest : public StationKitchen, public ::testing::WithParamInterface<CookCase> {};

TEST_P(CookTimeTest, ThePanCooksByItsUpgradeAndBurnsTenSecondsLater) {
    saved.write("PanSpeed", GetParam().level);
    press("Egg");
    wait(GetParam().cookSeconds + 10 + 0.2);

    const double tapped = heardAt("eggTap"), baked = heardAt("baked"), burnt = heardAt("burnt");
    constexpr double kFrames = 3 * kDt;  // an end is seen on the frame after the bar fills
    EXPECT_NEAR(baked - tapped, GetParam().cookSeconds, kFrames);
    // The upgrade changes cooking only; burning takes 10 s at each level.
    EXPECT_NEAR(burnt - baked, 10, kFrames);
}

INSTANTIATE_TEST_SUITE_P(Stations, CookTimeTest,
                         ::testing::Values(CookCase{"Value0_5TakesTwoSeconds", 0, 2}, CookCase{"Value0_8TakesFiveSeconds", 1, 5},
                                           CookCase{"Value0TakesOneSecond", 2, 1},
                                           CookCase{"ALevelBeyondTheListUsesTheLastValue", 7, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
