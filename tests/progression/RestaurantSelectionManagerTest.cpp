// The restaurant choice, pressed as a player would: the first press of a
// second counts, and leads through the loading route to its level selection.
#include "progression/RestaurantSelectionManager.h"

#include <string>
#include <vector>

#include "ProgressionScene.h"
#include "core/Saved.h"

namespace tapkitchen {
namespace {

using Event = doubles::FakeAnalytics::Event;

// The text is compared exactly, double spaces and the small h of "home" included. The scene number
// is listed because it does not follow from the restaurant by one rule: 2 leads to 4, but 7 leads
// to 15.
struct ChoiceCase {
    const char* button;
    int restaurant;
    const char* text;
    int levelSelection;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.button; }

class RestaurantChoiceTest : public ProgressionScene, public ::testing::WithParamInterface<ChoiceCase> {
protected:
    // Dinner and Broast need their keys or their cases could not be pressed. Whatever loading
    // reports or plays is cleared at the end, so the tests see only what their own presses cause.
    void SetUp() override {
        saved.write("Dinner", 1);
        saved.write("broast", 1);
        load(kRestaurants);
        startEvents = analytics.events;
        analytics.events.clear();
        engine::Journal::clear();
    }

    // What the screen reported while loading, copied before the clear so that one test can still
    // check it.
    std::vector<Event> startEvents;
};

TEST_P(RestaurantChoiceTest, LeadsAfterASecondThroughLoadingToItsLevelSelection) {
    const ChoiceCase& c = GetParam();
    press(std::string("Canvas/") + c.button);
    EXPECT_EQ(RestaurantSelectionManager::selectedTable(), c.restaurant);
    // Compares addresses, not values: both names must reach the same variable, since two copies
    // could agree by chance.
    EXPECT_EQ(&RestaurantSelectionManager::selectedTable(), &SelectedRestaurant::selectedTable());
    // Raised during the wait, which blocks further presses, and lowered again by the time the
    // scene is asked for.
    EXPECT_TRUE(GameManager::Instance()->ForUI);
    EXPECT_EQ(clipsHeard(), std::vector<std::string>{"selectClick"});
    EXPECT_EQ(analytics.events, (std::vector<Event>{{"MainSelection", "LevelSelectionStart", c.text}}));
    // 40 frames are 0.8 seconds and the next 20 make 1.2, so the change of scene must fall between
    // the two checks.
    frames(40);
    EXPECT_TRUE(scenesAsked.empty()) << "left before the second was over";
    frames(20);
    EXPECT_EQ(scenesAsked, std::vector<int>{c.levelSelection});
    EXPECT_FALSE(GameManager::Instance()->ForUI);
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(world().errors().empty()) << world().errors().front();
}

INSTANTIATE_TEST_SUITE_P(Restaurants, RestaurantChoiceTest,
                         ::testing::Values(ChoiceCase{"BreakFast", 1, "BreakFast Selected", 2},
                                           ChoiceCase{"Dinner", 2, "Dinner  Selected", 4},
                                           ChoiceCase{"Broast", 7, "Broast  Selected", 15},
                                           ChoiceCase{"Home", 11, "home Selected", 23}),
                         [](const auto& info) { return std::string(info.param.button); });

// Inherits the set-up but runs without a parameter, so its tests must not call GetParam.
class RestaurantChoiceGuardTest : public RestaurantChoiceTest {};

TEST_F(RestaurantChoiceGuardTest, TheScreenReportsItsStart) {
    EXPECT_EQ(startEvents, (std::vector<Event>{{"MainSelection", "LevelSelectionStart", "None"}}));
}

// The run goes 60 frames past the second press, long enough for Home to add its scene 23 if that
// press had counted.
TEST_F(RestaurantChoiceGuardTest, OnlyTheFirstPressWithinASecondCounts) {
    press("Canvas/BreakFast");
    frames(10);
    press("Canvas/Home");
    frames(60);
    EXPECT_EQ(RestaurantSelectionManager::selectedTable(), 1);
    EXPECT_EQ(scenesAsked, std::vector<int>{2});
    EXPECT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(clipsHeard(), std::vector<std::string>{"selectClick"});
}

TEST_F(RestaurantChoiceGuardTest, APressWhileAPopupIsOpenIsIgnored) {
    GameManager::Instance()->ForUI = true;
    press("Canvas/Home");
    frames(60);
    // The fixture starts with restaurant 1, so 1 means nothing was stored; Home would have left
    // 11.
    EXPECT_EQ(RestaurantSelectionManager::selectedTable(), 1);
    EXPECT_TRUE(scenesAsked.empty());
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_TRUE(clipsHeard().empty());
}

TEST_F(RestaurantChoiceGuardTest, ALockedRestaurantCannotBeChosen) {
    // SetUp saves no hotdog key, so this button stays disabled.
    press("Canvas/Hotdog");
    frames(60);
    EXPECT_EQ(RestaurantSelectionManager::selectedTable(), 1);
    EXPECT_TRUE(scenesAsked.empty());
}

}  // namespace
}  // namespace tapkitchen
