// Every control of the shipped scenes that leads out of the game asks a grown-up
// first: pressed through the input path, answered wrongly, left by the back arrow
// or the back key, or answered rightly. Only the right answer opens the page.
#include "core/GrownUpCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/GameManager.h"
#include "core/SelectedRestaurant.h"
#include "platform/Input.h"
#include "shell/RateUsScript.h"
#include "shell/_1MainMenu.h"
#include "support/GameFixture.h"
#include "support/GrownUp.h"

namespace tapkitchen {
namespace {

constexpr float kDt = 0.02f;
// Expected from the level complete, level fail and rating prompt controls; the menu's controls
// open market addresses instead.
const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.tapkitchen.cooking";

// One way out of the game: the scene to load, how to set the control off there, and the exact
// address expected after a right answer.
struct Outbound {
    const char* name;
    int scene;
    std::function<void(engine::Engine&)> press;  // the control, on its screen
    std::string url;
};
// Lets gtest show the parameter by its name; a struct holding a std::function has no readable form
// of its own.
void PrintTo(const Outbound& c, std::ostream* os) { *os << c.name; }

// The order must match the names in PrintTo below, which indexes them by value. Those names also
// end the names of the tests.
enum class Answer { Wrong, BackArrow, BackKey, Right, WrongThenRight };
void PrintTo(Answer a, std::ostream* os) {
    const char* names[] = {"Wrong", "BackArrow", "BackKey", "Right", "WrongThenRight"};
    *os << names[static_cast<int>(a)];
}

void press(engine::Engine& world, const std::string& path) { pressObject(world, path, kDt); }

// The popup is switched on by hand instead of by playing a level to its end. The frame in between
// lets the world run once with the popup active before its button is pressed.
void showAndPress(engine::Engine& world, const std::string& popup, const std::string& button) {
    world.find(popup)->setActive(true);
    world.frame(kDt);
    press(world, button);
}

// Scene 0 is the menu, 2 the first restaurant's level selection and 3 its kitchen. Two menu rows
// call the script's method directly instead of pressing an object. The rating prompt's row shows
// no popup itself, because SetUp makes the prompt come up.
const Outbound kOutbound[] = {
    {"MenuRate", 0, [](engine::Engine& w) { press(w, "Canvas/RateButton"); },
     "market://details?id=com.tapkitchen.cooking"},
    {"MenuPublisherPage", 0, [](engine::Engine& w) { w.findComponent<_1MainMenu>()->moreGames(); },
     "market://search?q=pub:TapKitchen+Games"},
    {"MenuOtherGame", 0, [](engine::Engine& w) { w.findComponent<_1MainMenu>()->ad(); },
     "market://details?id=com.tapkitchen.bakery"},
    {"LevelCompleteRate", 3,
     [](engine::Engine& w) { showAndPress(w, "Canvas/LevelComplete", "Canvas/LevelComplete/Panel/Rateus"); }, kStorePage},
    {"LevelFailRate", 3, [](engine::Engine& w) { showAndPress(w, "Canvas/LevelFail", "Canvas/LevelFail/Panel/Rateus"); },
     kStorePage},
    {"RatePromptRate", 2, [](engine::Engine& w) { press(w, "Canvas/RatePopup/Rate"); }, kStorePage},
};

// Runs once for each pair of control and answer, 6 times 5 or 30 tests, each with its own load of
// the control's scene.
class GrownUpCheckTest : public GameFixture<>, public ::testing::WithParamInterface<std::tuple<Outbound, Answer>> {
protected:
    // The chosen table, the rating counter and the saved keys are set before load, so the scene
    // starts with them already in place.
    void SetUp() override {
        SelectedRestaurant::selectedTable() = 1;
        RateUsScript::iterationCounter() = 0;  // the level selection asks for a rating at once
        for (const char* key : {"PolicyOff", "Tutorial0", "Level1", "Level1First", "Level1Second"})
            saved.write(key, key == std::string("PolicyOff") ? 100 : 1);
        load(std::get<0>(GetParam()).scene);
        frames(60);  // the menu's title slides in, the rating prompt fades in
    }

    // The addresses opened so far, in order, with the device's other calls left out. Returning the
    // whole list lets the test notice a page opened twice.
    std::vector<std::string> opened() const {
        std::vector<std::string> urls;
        for (const auto& call : device.calls)
            if (call.name == "openURL") urls.push_back(call.arg);
        return urls;
    }
};

TEST_P(GrownUpCheckTest, OnlyTheRightAnswerOpensThePage) {
    const auto& [control, answer] = GetParam();
    control.press(world());
    frames(1);
    ASSERT_NE(grownUpCheck(world()), nullptr) << "the check shows";
    EXPECT_TRUE(opened().empty()) << "nothing opens before the answer";
    EXPECT_TRUE(GameManager::Instance()->ForUI) << "the screen under the check is held";
    // rfind with position 0 can match only at the start, so the next check means that the question
    // begins with "Tap ".
    const std::string question = grownUpCheck(world())->Question->text;
    EXPECT_EQ(question.rfind("Tap ", 0), 0u) << question;

    switch (answer) {
        case Answer::Wrong: answerGrownUpCheck(world(), kDt, false); break;
        case Answer::BackArrow: press("GrownUpCheck/Panel/Back"); break;
        // Down and up are fed in separate frames, so the game sees the key held in one and
        // released in the next.
        case Answer::BackKey:
            engine::Input::feedBackDown();
            frames(1);
            engine::Input::feedBackUp();
            frames(1);
            break;
        case Answer::Right: answerGrownUpCheck(world(), kDt); break;
        // The second answer goes to the check that the wrong one left standing, and must open the
        // page just once.
        case Answer::WrongThenRight:
            answerGrownUpCheck(world(), kDt, false);
            answerGrownUpCheck(world(), kDt);
            break;
    }
    frames(1);
    const bool right = answer == Answer::Right || answer == Answer::WrongThenRight;
    EXPECT_EQ(opened(), right ? std::vector<std::string>{control.url} : std::vector<std::string>{});
    // A wrong answer is the one case that leaves the check on screen, with the digits entered so
    // far cleared for the next try.
    EXPECT_EQ(grownUpCheck(world()) != nullptr, answer == Answer::Wrong) << "a wrong answer asks again";
    if (answer == Answer::Wrong) {
        EXPECT_TRUE(grownUpCheck(world())->entered.empty());
    }
    if (answer != Answer::Wrong) {
        // The flag is tested in scene 0 alone: in scenes 2 and 3 the second half is false, so the
        // check passes whatever ForUI holds.
        EXPECT_FALSE(GameManager::Instance()->ForUI && control.scene == 0) << "the menu takes presses again";
        // One press of the back key must not be used twice, to close the check and then to raise
        // the exit popup. A scene without that popup passes, as find gives null there.
        EXPECT_FALSE(world().find("Canvas/ExitPopup") && world().find("Canvas/ExitPopup")->activeInHierarchy())
            << "the back key that closed the check is not also the menu's";
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, GrownUpCheckTest,
                         ::testing::Combine(::testing::ValuesIn(kOutbound),
                                            ::testing::Values(Answer::Wrong, Answer::BackArrow, Answer::BackKey,
                                                              Answer::Right, Answer::WrongThenRight)),
                         [](const auto& info) {
                             // Gives names such as MenuRate_BackArrow. They must be unique and
                             // hold only letters, digits and underscores, so the name in a
                             // kOutbound row must too.
                             std::ostringstream name;
                             name << std::get<0>(info.param).name << "_";
                             PrintTo(std::get<1>(info.param), &name);
                             return name.str();
                         });

using GrownUpCheckQuestion = GameFixture<>;

// The question is said in words and changes each time, so a child cannot learn
// where to tap.
TEST_F(GrownUpCheckQuestion, NamesItsDigitsInWords) {
    load(0);
    std::vector<std::string> asked;
    for (int i = 0; i < 3; ++i) {
        // Opened directly, without a control. The address does not matter, since the check is left
        // through GoBack each time.
        GrownUpCheck::thenOpen("market://x");
        frames(1);
        GrownUpCheck& check = *grownUpCheck(world());
        ASSERT_EQ(check.asked.size(), 3u);
        // The digits are characters, so '4' minus '0' picks words[4], "four"; the empty first
        // entry keeps index and digit in step.
        for (char d : check.asked) {
            static const char* words[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
            EXPECT_NE(check.Question->text.find(words[d - '0']), std::string::npos) << check.Question->text;
            EXPECT_EQ(check.Question->text.find(d), std::string::npos) << "no numerals: " << check.Question->text;
        }
        // Copied before GoBack, because check refers to an object that closes with it.
        asked.push_back(check.asked);
        check.GoBack();
        frames(1);
    }
    // Two equal questions are allowed, as chance can give them; the test fails only when all three
    // are the same.
    EXPECT_FALSE(asked[0] == asked[1] && asked[1] == asked[2]);
}

}  // namespace
}  // namespace tapkitchen
