// The main menu over a small fixture menu, pressed through the input path as a
// player would: first-run defaults, the play button's one scene change, the
// back key, and the consent and policy notice.
#include "shell/_1MainMenu.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDevice.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/LocalAdverts.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "shell/ExitPopUp.h"
#include "shell/Loading.h"
#include "support/GameFixture.h"
#include "support/GrownUp.h"

namespace tapkitchen {
namespace {

using nlohmann::json;
using Store = std::map<std::string, int32_t>;


// Seeds the saved values, starts the fixture menu, presses buttons or the back key, and reads the
// outcome from the objects' active flags, the saved values and the journal. A test calls startMenu
// before anything else, since the helpers look objects up in the loaded scene. The parameterised
// suites derive from this class and add only their case type. A seeded PolicyOff of 100 keeps the
// consent notice away, leaving the menu free to take input.
class MainMenuTest : public GameFixture<engine::LocalAdverts, engine::HeadlessDevice> {
protected:
    MainMenuTest() : GameFixture(TK_FIXTURES_DIR "/menu") {}

    // The seeds are written before the load so that the menu finds them when it starts; the two
    // frames let it start and settle before a test looks.
    void startMenu(const Store& before = {}) {
        for (const auto& [key, value] : before) saved.write(key, value);
        load(0);
        frames(2);
    }

    // Down and up each get a frame of their own, so the menu sees one complete press and a later
    // call counts as a new one.
    void pressBack() {
        engine::Input::feedBackDown();
        world().frame(kDt);
        engine::Input::feedBackUp();
        world().frame(kDt);
    }

    // Counts over the whole sounds channel, so a caller interested in one press takes the
    // difference of two calls.
    int clicks() const {
        int n = 0;
        for (const json& entry : engine::Journal::channel("sounds")) n += entry["clip"] == "buttonClick";
        return n;
    }

    // The path must name an object in the loaded scene, as the result of find is used at once.
    bool shown(const std::string& path) const { return world().find(path)->activeSelf(); }

};

// --- first-run defaults ---

struct FirstRunCase {
    const char* name;
    // The store's entire contents after the start, not just the keys of interest: an extra key
    // fails the case as well.
    Store before, after;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const FirstRunCase& c, std::ostream* os) { *os << c.name; }

class FirstRunTest : public MainMenuTest, public ::testing::WithParamInterface<FirstRunCase> {};

// Each group has its own marker: IsFirst goes with Level1, IsSecond with Mode1. With both markers
// set, a Level1 of 0 stays 0 and a missing Mode1 stays missing, so a player's progress is not
// overwritten.
TEST_P(FirstRunTest, WritesEachGroupOfDefaultsOnce) {
    startMenu(GetParam().before);
    EXPECT_EQ(saved.all(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, FirstRunTest,
    ::testing::Values(
        FirstRunCase{"VeryFirstStart", {}, {{"IsFirst", 1}, {"IsSecond", 1}, {"Level1", 1}, {"Mode1", 1}}},
        // A store from a build with only the first group gets the second, and Level1 is not written again.
        FirstRunCase{"OnlyFirstGroupDone",
                     {{"IsFirst", 1}, {"Level1", 0}},
                     {{"IsFirst", 1}, {"IsSecond", 1}, {"Level1", 0}, {"Mode1", 1}}},
        FirstRunCase{"LaterStart",
                     {{"IsFirst", 1}, {"IsSecond", 1}, {"Level1", 0}, {"Level2", 1}},
                     {{"IsFirst", 1}, {"IsSecond", 1}, {"Level1", 0}, {"Level2", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- play ---

TEST_F(MainMenuTest, PlayPressedTwiceWithinASecondLeavesOnce) {
    startMenu({{"PolicyOff", 100}});
    press("Canvas/Play");
    frames(10);
    press("Canvas/Play");
    // The limit of 500 frames keeps a menu that never leaves from hanging the test; the list of
    // scenes below would then lack its last entry and fail.
    for (int i = 0; i < 500 && world().currentScene().number != 1; ++i) world().frame(kDt);

    int playReports = 0;
    for (const auto& e : analytics.events) playReports += e.key == "PlayButtonClicked";
    EXPECT_EQ(playReports, 1);
    std::vector<json> scenes;
    for (const json& entry : engine::Journal::channel("scenes")) scenes.push_back(entry["scene"]);
    // The loading screen is journalled by name and the other two scenes by number. The exact list
    // rules out a second change, which would add entries.
    EXPECT_EQ(scenes, (std::vector<json>{0, "Loading Scene", 1}));
    EXPECT_TRUE(world().errors().empty()) << world().errors().front();
}

// --- back key ---

struct BackCase {
    const char* name;
    Store before;
    std::string pressFirst;  // a button pressed before the back key, or none
    bool exitShown;
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BackKeyTest : public MainMenuTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, OpensTheExitConfirmationOnlyFromTheIdleMenu) {
    startMenu(GetParam().before);
    if (!GetParam().pressFirst.empty()) press(GetParam().pressFirst);
    // Taken after the first button is pressed, so that button's own click is not put down to the
    // back key.
    const int clicksBefore = clicks();
    pressBack();
    EXPECT_EQ(shown("Canvas/ExitPopup"), GetParam().exitShown);
    // Only a back key that does something clicks.
    const bool acted = GetParam().pressFirst.empty() && GetParam().exitShown;
    // IdleMenu expects one click. ExitConfirmationOpen expects none although the popup is shown,
    // because the Exit button opened it and the back key changed nothing.
    EXPECT_EQ(clicks() - clicksBefore, acted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Menu, BackKeyTest,
                         ::testing::Values(BackCase{"IdleMenu", {{"PolicyOff", 100}}, "", true},
                                           BackCase{"ConsentNoticeUp", {}, "", false},
                                           BackCase{"ExitConfirmationOpen", {{"PolicyOff", 100}}, "Canvas/Exit", true},
                                           BackCase{"PrivacyPopupOpen", {{"PolicyOff", 100}}, "Canvas/Policy", false},
                                           BackCase{"LeavingAfterPlay", {{"PolicyOff", 100}}, "Canvas/Play", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- consent and policy notice ---

// Whether the adverts were started as personalised, at the last menu start.
bool askedForPersonalised() {
    // The journal gathers a call from every menu start, so the loop runs to the end and the last
    // one counts. With no such call the answer is false.
    bool personalised = false;
    for (const json& call : engine::Journal::channel("ads"))
        if (call["call"] == "initialize") personalised = call["personalised"];
    return personalised;
}

TEST_F(MainMenuTest, ConsentIsGivenByTheTapOnOkAndNotBefore) {
    startMenu();
    EXPECT_TRUE(shown("Canvas/Notice"));
    EXPECT_FALSE(saved.present("ConsentSet")) << "nobody has tapped anything yet";
    EXPECT_FALSE(askedForPersonalised());

    // Loading the scene again over the same saved values stands for a new launch. Seeing the
    // notice a second time must not count as consent either.
    world().loadSceneNow(*world().scene(0));  // the next launch, the notice still up
    frames(2);
    EXPECT_TRUE(shown("Canvas/Notice"));
    EXPECT_FALSE(saved.present("ConsentSet"));
    EXPECT_FALSE(askedForPersonalised());

    press("Canvas/Notice/Ok");
    EXPECT_FALSE(shown("Canvas/Notice"));
    EXPECT_EQ(saved.read("ConsentSet"), 1);
    EXPECT_EQ(saved.read("PolicyOff"), 100);

    // The tap only stores the answer; the adverts are told at a menu start, so another start is
    // needed to see it.
    world().loadSceneNow(*world().scene(0));
    frames(2);
    EXPECT_TRUE(askedForPersonalised());
    EXPECT_FALSE(shown("Canvas/Notice"));
    pressBack();
    EXPECT_TRUE(shown("Canvas/ExitPopup"));
}

// An older build stored ConsentSet 1 as soon as the notice appeared.
TEST_F(MainMenuTest, AConsentStoredBeforeTheNoticeWasAnsweredAsksForNonPersonalisedAdverts) {
    // ConsentSet without PolicyOff means the notice was never answered, so the stored 1 alone must
    // not lead to personalised adverts.
    startMenu({{"ConsentSet", 1}});
    EXPECT_TRUE(shown("Canvas/Notice"));
    EXPECT_FALSE(askedForPersonalised());
}

// --- store links ---

struct LinkCase {
    const char* name;
    // Called directly on the menu component rather than through a button, so one test body serves
    // all three operations.
    void (_1MainMenu::*op)();
    const char* url;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class StoreLinkTest : public MainMenuTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(StoreLinkTest, OpensItsPageEvenWhileTheMenuIsLeaving) {
    startMenu({{"PolicyOff", 100}});
    press("Canvas/Play");
    // Drops what starting the menu and pressing play recorded, so the device entries counted below
    // come from the operation alone.
    engine::Journal::clear();
    (world().find("Main Camera")->getComponent<_1MainMenu>()->*GetParam().op)();
    frames(1);
    EXPECT_TRUE(engine::Journal::channel("device").empty()) << "a grown-up opens the page";
    // The page opens only after this answer: the device channel is empty before it and holds
    // exactly one entry after.
    answerGrownUpCheck(world(), kDt);
    ASSERT_EQ(engine::Journal::channel("device").size(), 1u);
    EXPECT_EQ(engine::Journal::channel("device").front()["arg"], GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, StoreLinkTest,
    ::testing::Values(LinkCase{"RateUs", &_1MainMenu::RateUs, "market://details?id=com.tapkitchen.menutest"},
                      LinkCase{"moreGames", &_1MainMenu::moreGames, "market://search?q=pub:Menu+Test"},
                      LinkCase{"ad", &_1MainMenu::ad, "market://details?id=com.tapkitchen.othertest"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- stand-alone exit confirmation ---

TEST_F(MainMenuTest, ExitPopUpHidesOnStartAndNoButtonBringsTheHiddenButtonsBack) {
    startMenu();
    EXPECT_FALSE(shown("Canvas/QuitPanel"));
    EXPECT_FALSE(shown("Canvas/QuitShade"));

    // Both were hidden at the start, so they are shown by hand to give NoButton something to hide.
    world().find("Canvas/QuitPanel")->setActive(true);
    world().find("Canvas/QuitShade")->setActive(true);
    ExitPopUp& popup = *world().find("Canvas/Quit")->getComponent<ExitPopUp>();
    popup.NoButton();
    EXPECT_FALSE(shown("Canvas/QuitPanel"));
    EXPECT_FALSE(shown("Canvas/QuitShade"));
    EXPECT_TRUE(shown("Canvas/Hidden"));
    // Checked before YesButton is called, so that the quit request seen at the end can only come
    // from that call.
    EXPECT_FALSE(device.quitRequested());

    popup.YesButton();
    EXPECT_TRUE(device.quitRequested());
}

}  // namespace
}  // namespace tapkitchen
