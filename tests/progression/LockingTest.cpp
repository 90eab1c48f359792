// Level and restaurant locks as the player meets them: level buttons read
// their saved key when the selection starts, restaurant buttons follow their
// unlock key every frame.
#include "progression/LevelUnlocking.h"
#include "progression/LockingLevel.h"

#include <string>
#include <vector>

#include "ProgressionScene.h"
#include "core/SavedKeys.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

namespace tapkitchen {
namespace {

const engine::Color kWhite{1, 1, 1, 1};

class LockTest : public ProgressionScene {
protected:

    // The path must exist in the scene loaded last, because the result of find is dereferenced
    // unchecked; the three helpers below also need the named component on that object.
    engine::GameObject& object(const std::string& path) { return *world().find(path); }
    // Reads the button's own enabled flag only, so a lock image drawn over the button does not
    // change the answer.
    bool pressable(const std::string& path) { return object(path).getComponent<engine::Button>()->enabled(); }
    bool animating(const std::string& path) { return object(path).getComponent<engine::Animator>()->enabled(); }
    engine::Color tint(const std::string& path) { return object(path).getComponent<engine::Image>()->color; }
};

// One saved value and whether it must unlock. The value goes to both level keys under test, and
// the name ends up in the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct KeyCase {
    const char* name;
    int32_t value;
    bool unlocked;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase; without it a failure would print the raw bytes of the case.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class LevelKeyTest : public LockTest, public ::testing::WithParamInterface<KeyCase> {};

// Past the first level only 1 unlocks a level. The first level (Mode1) unlocks
// the same way with 1, and is open at once, without animation or sound, with
// anything else: the child can always play it.
TEST_P(LevelKeyTest, OnlyOneUnlocksTheLevel) {
    // Both keys are written before the load, since a later write would miss the buttons' start.
    // The Absent case goes through these writes too, with 0.
    saved.write("Mode12", GetParam().value);
    saved.write("Mode1", GetParam().value);
    load(kDinnerLevels);
    EXPECT_EQ(animating("Canvas/Mode12"), GetParam().unlocked);
    // Tests presence rather than value: a level that stays locked must not even create its
    // first-visit flag.
    EXPECT_EQ(saved.present("Mode12First"), GetParam().unlocked);
    EXPECT_FALSE(pressable("Canvas/Mode12")) << "the unlock animation, not the code, opens it on the first visit";

    EXPECT_EQ(animating("Canvas/Mode1"), GetParam().unlocked);
    EXPECT_EQ(saved.present("Mode1First"), GetParam().unlocked);
    // The reverse of the animation check above: with 1 the first visit is still animating and the
    // button waits, with other values the button is open already.
    EXPECT_EQ(pressable("Canvas/Mode1"), !GetParam().unlocked);
    EXPECT_EQ(object("Canvas/Mode1/Lock").activeSelf(), GetParam().unlocked);
    // With 1, Mode1 and Mode12 both unlock, so 2 buttons times 2 sounds gives 4.
    EXPECT_EQ(clipsHeard().size(), GetParam().unlocked ? 4u : 0u) << "two unlock sounds per unlocked button";
}

INSTANTIATE_TEST_SUITE_P(Values, LevelKeyTest,
                         ::testing::Values(KeyCase{"Absent", 0, false}, KeyCase{"One", 1, true},
                                           KeyCase{"Two", 2, false}, KeyCase{"MinusOne", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two loads share one set of saved keys. The first writes both visit flags while it animates; the
// second finds them and goes straight to the open look.
TEST_F(LockTest, FirstVisitAfterAnUnlockAnimatesAndSoundsTwiceTheNextShowsItPlainly) {
    saved.write("Mode1", 1);
    load(kDinnerLevels);
    EXPECT_EQ(saved.read("Mode1First"), 1);
    EXPECT_EQ(saved.read("Mode1Second"), 1);
    EXPECT_TRUE(animating("Canvas/Mode1"));
    EXPECT_EQ(clipsHeard(), (std::vector<std::string>{"unlock", "unlock"}));
    EXPECT_TRUE(object("Canvas/Mode1/Lock").activeSelf());

    // Drops the two sounds of the first visit, so that the last check hears the second visit
    // alone.
    engine::Journal::clear();
    load(kDinnerLevels);
    EXPECT_TRUE(pressable("Canvas/Mode1"));
    EXPECT_EQ(tint("Canvas/Mode1"), kWhite);
    EXPECT_FALSE(object("Canvas/Mode1/Lock").activeSelf());
    EXPECT_FALSE(animating("Canvas/Mode1"));
    EXPECT_TRUE(clipsHeard().empty());
}

// Together with the test above this ties one sound to each missing flag: both missing gives two,
// only the second missing gives one, none missing gives silence. The first flag alone decides
// whether the button is open at once.
TEST_F(LockTest, OnlyTheSecondFlagMissingShowsUnlockedAndPlaysTheUnlockOnceMore) {
    saved.write("Mode1", 1);
    saved.write("Mode1First", 1);
    load(kDinnerLevels);
    EXPECT_TRUE(pressable("Canvas/Mode1"));
    EXPECT_TRUE(animating("Canvas/Mode1"));
    EXPECT_EQ(clipsHeard(), std::vector<std::string>{"unlock"});
    EXPECT_EQ(saved.read("Mode1Second"), 1);
}

// Prefixes run straight into the level number, so "Mode" 12 and "Mode1" 2 are one key.
TEST_F(LockTest, LevelTwoOfRestaurantSevenOpensLevelTwelveOfRestaurantTwo) {
    // Stops the test if the two keys ever differ, because the rest writes through one pair of
    // numbers and looks at the button of the other.
    ASSERT_EQ(SavedKeys::levelKey(7, 2), SavedKeys::levelKey(2, 12));
    saved.write(SavedKeys::levelKey(7, 2), 1);
    load(kDinnerLevels);
    EXPECT_TRUE(animating("Canvas/Mode12"));
    EXPECT_EQ(saved.read("Mode12First"), 1);
    // Mode1 has no saved value here and so opens without animation; the key of level twelve must
    // not count for it.
    EXPECT_FALSE(animating("Canvas/Mode1"));
}

TEST_F(LockTest, APressWithNoLevelSelectionOnTheCameraGetsOneClearMessage) {
    // The error is provoked on purpose, so the flag is raised before the scene runs.
    errorsExpected = true;
    // All three keys put the button in its already visited state. Without Mode1First it would
    // still be disabled by the unlock animation when the press comes.
    saved.write("Mode1", 1);
    saved.write("Mode1First", 1);
    saved.write("Mode1Second", 1);
    load(kDinnerLevels);
    press("Canvas/Mode1");
    ASSERT_EQ(world().errors().size(), 1u);
    EXPECT_NE(world().errors().front().find("_2Selection"), std::string::npos) << world().errors().front();
}

// Key and button are listed separately because their capitals differ without a rule: "donut" opens
// Donut, while "BBQ" opens BBQ.
struct RestaurantCase {
    const char* key;
    const char* button;
};
void PrintTo(const RestaurantCase& c, std::ostream* os) { *os << c.key; }

// The buttons that wait for a key. BreakFast and Home are left out, as they can be chosen with no
// key saved. A new locked restaurant needs an entry here and in the case list below.
const char* const kLockedRestaurants[] = {"Dinner", "Donut", "Prowns", "Hotdog", "Fish", "Broast", "BBQ", "Beef"};

class RestaurantKeyTest : public LockTest, public ::testing::WithParamInterface<RestaurantCase> {};

// Each case checks all eight buttons, so a key that opens a second restaurant fails as surely as
// one that opens none.
TEST_P(RestaurantKeyTest, OpensOnlyItsOwnRestaurant) {
    load(kRestaurants);
    saved.write(GetParam().key, 1);
    frames(1);
    for (const char* name : kLockedRestaurants) {
        const std::string path = std::string("Canvas/") + name;
        const bool mine = std::string(name) == GetParam().button;
        EXPECT_EQ(pressable(path), mine) << name;
        // A locked button only has to differ from white; its exact tint is left free.
        EXPECT_EQ(tint(path) == kWhite, mine) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, RestaurantKeyTest,
                         ::testing::Values(RestaurantCase{"Dinner", "Dinner"}, RestaurantCase{"donut", "Donut"},
                                           RestaurantCase{"prowns", "Prowns"}, RestaurantCase{"hotdog", "Hotdog"},
                                           RestaurantCase{"fish", "Fish"}, RestaurantCase{"broast", "Broast"},
                                           RestaurantCase{"BBQ", "BBQ"}, RestaurantCase{"Beef", "Beef"}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(LockTest, NoKeyLeavesEveryRestaurantLocked) {
    load(kRestaurants);
    frames(5);
    for (const char* name : kLockedRestaurants) EXPECT_FALSE(pressable(std::string("Canvas/") + name)) << name;
}

TEST_F(LockTest, TheUnlockControlOpensDinnerAndHidesItsPopupThreeSecondsAfterTheFirstPress) {
    load(kRestaurants);
    press("Canvas/UnlockDinner");
    EXPECT_EQ(saved.read("Dinner"), 1);
    EXPECT_TRUE(pressable("Canvas/Dinner"));
    EXPECT_TRUE(object("Canvas/Popup").activeSelf());
    // At 50 frames a second the popup is due at frame 150 after the first press. It is still open
    // at 50 + 95 = 145 and gone at 155. Had the second press restarted the wait, it would stay
    // until about frame 200.
    frames(50);  // a second later, a second press
    press("Canvas/UnlockDinner");
    frames(95);  // just under three seconds from the first press
    EXPECT_TRUE(object("Canvas/Popup").activeSelf());
    frames(10);
    EXPECT_FALSE(object("Canvas/Popup").activeSelf());
    EXPECT_TRUE(clipsHeard().empty());
}

TEST_F(LockTest, TheCrossHidesThePopupAtOnce) {
    load(kRestaurants);
    press("Canvas/UnlockDinner");
    press("Canvas/Cross");
    EXPECT_FALSE(object("Canvas/Popup").activeSelf());
}

}  // namespace
}  // namespace tapkitchen
