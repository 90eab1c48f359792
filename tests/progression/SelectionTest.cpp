// The level selection as the player meets it: a level press fills and opens the
// start popup, start goes to the restaurant's kitchen through the loading route,
// and the rewarded advert pays only when the video is watched.
#include "progression/_2Selection.h"

#include <string>
#include <vector>

#include "SelectionScene.h"

namespace tapkitchen {
namespace {

using Event = doubles::FakeAnalytics::Event;

using SelectionTest = SelectionScene;

TEST_F(SelectionTest, ALevelPressStoresTheLevelAndOpensTheFilledStartPopup) {
    load();
    press("Mode1");
    // The number in the button's name is not the number stored: Mode1 stores 2, and the labels
    // show one more, "Level 3".
    EXPECT_EQ(GameManager::Instance()->SelectedLevel, 2);
    EXPECT_TRUE(shown("LevelStart"));
    EXPECT_EQ(text("LevelStart/Name0"), "Level 3");
    EXPECT_EQ(text("LevelStart/Name1"), "Level 3");
    EXPECT_EQ(text("LevelStart/Value"), "7");
    EXPECT_TRUE(shown("LevelStart/Orders"));
    EXPECT_FALSE(shown("LevelStart/Customers"));
    EXPECT_EQ(analytics.events, (std::vector<Event>{{"LevelsSelection", "LevelSelectionStart", "Dinner Level3"}}));
    EXPECT_EQ(clipsHeard(), std::vector<std::string>{"selectClick"});
}

TEST_F(SelectionTest, StartLoadsTheRestaurantsKitchenThroughTheLoadingRoute) {
    load();
    press("Mode1");
    press("LevelStart/Start");
    // The fixture chose restaurant 2, whose kitchen is scene 5. No frames are run first: unlike
    // the restaurant choice, start asks for its scene without a wait.
    EXPECT_EQ(scenesAsked, std::vector<int>{5});
}

TEST_F(SelectionTest, WithNoRestaurantChosenThePopupOpensUnlabelledAndStartGoesNowhere) {
    // Overrides the restaurant 2 set by the fixture's constructor, and does so before the load so
    // that the screen starts without a choice. The level is still stored; the label, the report
    // and the kitchen depend on the restaurant and stay out.
    SelectedRestaurant::selectedTable() = 0;
    load();
    press("Mode1");
    EXPECT_TRUE(shown("LevelStart"));
    EXPECT_EQ(GameManager::Instance()->SelectedLevel, 2);
    EXPECT_EQ(text("LevelStart/Name0"), "");
    EXPECT_TRUE(analytics.events.empty());
    press("LevelStart/Start");
    EXPECT_TRUE(scenesAsked.empty());
}

TEST_F(SelectionTest, CancelHidesThePopupAndEveryTargetIcon) {
    load();
    press("Mode1");
    press("LevelStart/Cancel");
    EXPECT_FALSE(object("LevelStart").activeSelf());
    // Asks for the icon's own flag. Inside a hidden popup shown() is false for every child, so it
    // could not tell whether cancel had switched the icon off as well.
    EXPECT_FALSE(object("LevelStart/Orders").activeSelf());
}

// The state expected after the advert. Coins is the whole balance, which starts at 10: a watched
// video adds 100 and gives 110. The advertPopupsOpen flag covers both NotEnough and WatchAd.
struct AdvertCase {
    const char* name;
    engine::LocalAdverts::Readiness::Rewarded result;
    int32_t coins;
    bool advertPopupsOpen;
    bool noInternet;
};
void PrintTo(const AdvertCase& c, std::ostream* os) { *os << c.name; }

class RewardedAdvertTest : public SelectionScene, public ::testing::WithParamInterface<AdvertCase> {};

// Short of coins for the oven's next level, the player asks for a video.
TEST_P(RewardedAdvertTest, PaysOnlyForAWatchedVideo) {
    // Only the rewarded result is named; the other readiness fields keep their defaults.
    adverts.setReadiness({.rewarded = GetParam().result});
    // Makes the oven available. With 10 coins against its price of 50, Buy then leads to the
    // NotEnough popup.
    saved.write("Mode2", 1);
    saved.write("Coins", 10);
    load();
    press("OpenShop");
    press("Shop/Oven");
    press("Purchase/Buy");
    // The presses that follow go through this popup, so the test stops here if it did not open.
    ASSERT_TRUE(shown("NotEnough"));
    press("NotEnough/WatchAd");
    press("WatchAd/Show");
    frames(2);
    EXPECT_EQ(saved.read("Coins"), GetParam().coins);
    EXPECT_EQ(text("TotalCoins"), std::to_string(GetParam().coins));
    EXPECT_EQ(object("NotEnough").activeSelf(), GetParam().advertPopupsOpen);
    EXPECT_EQ(object("WatchAd").activeSelf(), GetParam().advertPopupsOpen);
    EXPECT_EQ(object("NoInternet").activeSelf(), GetParam().noInternet);
    EXPECT_TRUE(shown("Purchase")) << "the player may buy again at once";
    const std::vector<Event> rewardReport{{"LevelsSelection", "RewardGiven", "None"}};
    // The coins column doubles as the sign of a paid reward. A paid case must have reported
    // exactly this one event; for the other two the check only says that the list is not this
    // report.
    EXPECT_EQ(analytics.events == rewardReport, GetParam().coins > 10);
}

INSTANTIATE_TEST_SUITE_P(Results, RewardedAdvertTest,
                         ::testing::Values(AdvertCase{"Success", engine::LocalAdverts::Readiness::Rewarded::Success, 110, false, false},
                                           AdvertCase{"Fail", engine::LocalAdverts::Readiness::Rewarded::Fail, 10, true, true},
                                           AdvertCase{"Closed", engine::LocalAdverts::Readiness::Rewarded::Closed, 10, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed advert leaves all three popups open, as the Fail case above shows, so one press on the
// innermost Close has to shut the whole stack.
TEST_F(SelectionTest, TheNoInternetCloseClosesAllThreeAdvertPopups) {
    adverts.setReadiness({.rewarded = engine::LocalAdverts::Readiness::Rewarded::Fail});
    saved.write("Mode2", 1);
    load();
    press("OpenShop");
    press("Shop/Oven");
    press("Purchase/Buy");
    press("NotEnough/WatchAd");
    press("WatchAd/Show");
    press("NoInternet/Close");
    EXPECT_FALSE(object("NotEnough").activeSelf());
    EXPECT_FALSE(object("WatchAd").activeSelf());
    EXPECT_FALSE(object("NoInternet").activeSelf());
}

}  // namespace
}  // namespace tapkitchen
