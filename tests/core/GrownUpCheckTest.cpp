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
#include "doubles/FakeAdverts.h"
#include "doubles/FakeAnalytics.h"
#include "doubles/FakeDevice.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/MemorySavedValues.h"
#include "shell/RateUsScript.h"
#include "shell/_1MainMenu.h"
#include "support/FreshProcess.h"
#include "support/GrownUp.h"
#include "support/Press.h"

namespace tapkitchen {
namespace {

constexpr float kDt = 0.02f;
const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.tapkitchen.cooking";

struct Outbound {
    const char* name;
    int scene;
    std::function<void(engine::Engine&)> press;  // the control, on its screen
    std::string url;
};
void PrintTo(const Outbound& c, std::ostream* os) { *os << c.name; }

enum class Answer { Wrong, BackArrow, BackKey, Right, WrongThenRight };
void PrintTo(Answer a, std::ostream* os) {
    const char* names[] = {"Wrong", "BackArrow", "BackKey", "Right", "WrongThenRight"};
    *os << names[static_cast<int>(a)];
}

void press(engine::Engine& world, const std::string& path) { pressObject(world, path, kDt); }

void showAndPress(engine::Engine& world, const std::string& popup, const std::string& button) {
    world.find(popup)->setActive(true);
    world.frame(kDt);
    press(world, button);
}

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

class GrownUpCheckTest : public ::testing::TestWithParam<std::tuple<Outbound, Answer>> {
protected:
    void SetUp() override {
        freshProcess();
        SelectedRestaurant::selectedTable = 1;
        RateUsScript::iterationCounter = 0;  // the level selection asks for a rating at once
        for (const char* key : {"PolicyOff", "Tutorial0", "Level1", "Level1First", "Level1Second"})
            saved_.write(key, key == std::string("PolicyOff") ? 100 : 1);
        engine_ = std::make_unique<engine::Engine>(TK_ASSETS_DIR,
                                                   engine::Services{&saved_, &adverts_, &analytics_, &device_});
        engine_->loadSceneNow(*engine_->scene(std::get<0>(GetParam()).scene));
        frames(60);  // the menu's title slides in, the rating prompt fades in
    }
    void TearDown() override { SelectedRestaurant::selectedTable = 1; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(kDt);
    }
    std::vector<std::string> opened() const {
        std::vector<std::string> urls;
        for (const auto& call : device_.calls)
            if (call.name == "openURL") urls.push_back(call.arg);
        return urls;
    }

    engine::MemorySavedValues saved_;
    doubles::FakeAdverts adverts_;
    doubles::FakeAnalytics analytics_;
    doubles::FakeDevice device_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_P(GrownUpCheckTest, OnlyTheRightAnswerOpensThePage) {
    const auto& [control, answer] = GetParam();
    control.press(*engine_);
    frames(1);
    ASSERT_NE(grownUpCheck(*engine_), nullptr) << "the check shows";
    EXPECT_TRUE(opened().empty()) << "nothing opens before the answer";
    EXPECT_TRUE(GameManager::Instance()->ForUI) << "the screen under the check is held";
    const std::string question = grownUpCheck(*engine_)->Question->text;
    EXPECT_EQ(question.rfind("Tap ", 0), 0u) << question;

    switch (answer) {
        case Answer::Wrong: answerGrownUpCheck(*engine_, kDt, false); break;
        case Answer::BackArrow: press(*engine_, "GrownUpCheck/Panel/Back"); break;
        case Answer::BackKey:
            engine::Input::feedBackDown();
            frames(1);
            engine::Input::feedBackUp();
            frames(1);
            break;
        case Answer::Right: answerGrownUpCheck(*engine_, kDt); break;
        case Answer::WrongThenRight:
            answerGrownUpCheck(*engine_, kDt, false);
            answerGrownUpCheck(*engine_, kDt);
            break;
    }
    frames(1);
    const bool right = answer == Answer::Right || answer == Answer::WrongThenRight;
    EXPECT_EQ(opened(), right ? std::vector<std::string>{control.url} : std::vector<std::string>{});
    EXPECT_EQ(grownUpCheck(*engine_) != nullptr, answer == Answer::Wrong) << "a wrong answer asks again";
    if (answer == Answer::Wrong) {
        EXPECT_TRUE(grownUpCheck(*engine_)->entered.empty());
    }
    if (answer != Answer::Wrong) {
        EXPECT_FALSE(GameManager::Instance()->ForUI && control.scene == 0) << "the menu takes presses again";
        EXPECT_FALSE(engine_->find("Canvas/ExitPopup") && engine_->find("Canvas/ExitPopup")->activeInHierarchy())
            << "the back key that closed the check is not also the menu's";
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, GrownUpCheckTest,
                         ::testing::Combine(::testing::ValuesIn(kOutbound),
                                            ::testing::Values(Answer::Wrong, Answer::BackArrow, Answer::BackKey,
                                                              Answer::Right, Answer::WrongThenRight)),
                         [](const auto& info) {
                             std::ostringstream name;
                             name << std::get<0>(info.param).name << "_";
                             PrintTo(std::get<1>(info.param), &name);
                             return name.str();
                         });

// The question is said in words and changes each time, so a child cannot learn
// where to tap.
TEST(GrownUpCheckQuestion, NamesItsDigitsInWords) {
    freshProcess();
    engine::MemorySavedValues saved;
    doubles::FakeAdverts adverts;
    doubles::FakeAnalytics analytics;
    doubles::FakeDevice device;
    engine::Engine world(TK_ASSETS_DIR, {&saved, &adverts, &analytics, &device});
    world.loadSceneNow(*world.scene(0));
    std::vector<std::string> asked;
    for (int i = 0; i < 3; ++i) {
        GrownUpCheck::thenOpen("market://x");
        world.frame(kDt);
        GrownUpCheck& check = *grownUpCheck(world);
        ASSERT_EQ(check.asked.size(), 3u);
        for (char d : check.asked) {
            static const char* words[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
            EXPECT_NE(check.Question->text.find(words[d - '0']), std::string::npos) << check.Question->text;
            EXPECT_EQ(check.Question->text.find(d), std::string::npos) << "no numerals: " << check.Question->text;
        }
        asked.push_back(check.asked);
        check.GoBack();
        world.frame(kDt);
    }
    EXPECT_FALSE(asked[0] == asked[1] && asked[1] == asked[2]);
}

}  // namespace
}  // namespace tapkitchen
