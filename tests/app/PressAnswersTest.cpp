// Every control a child can press, in every kind of scene, answers: a sound, and
// a look that changes while the finger is down. Each button is pressed in a fresh
// run, with its popup shown as the game shows it (a popup holds the game).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "core/SelectedRestaurant.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "support/GameFixture.h"

namespace tapkitchen {
namespace {

struct SceneKind {
    const char* name;
    int scene;
    int selectedLevel;
};
void PrintTo(const SceneKind& k, std::ostream* os) { *os << k.name; }

class PressAnswers : public GameFixture<>, public ::testing::WithParamInterface<SceneKind> {
protected:
    // The kitchen's level brings something new: its card is closed first, except when
    // the card's own button is the one pressed.
    void open(bool keepCard = false) {
        saved.write(SavedKeys::ConsentSet, 1);
        saved.write(SavedKeys::PolicyOff, 100);
        reachLevels(1, GetParam().selectedLevel + 1);
        SelectedRestaurant::selectedTable() = 1;
        GameManager::Instance()->SelectedLevel = GetParam().selectedLevel;
        load(GetParam().scene);
        if (!keepCard) closeIntroductionCard();
        runFor(1.5);
    }
    std::vector<std::string> buttonPaths() {
        std::vector<std::string> paths;
        for (engine::Button* b : world().findComponents<engine::Button>(true)) paths.push_back(b->gameObject().path());
        return paths;
    }
};

TEST_P(PressAnswers, EveryButtonSoundsAndLooksPressed) {
    errorsExpected = true;  // a press may start a scene change this run cannot finish
    open();
    const std::vector<std::string> paths = buttonPaths();
    ASSERT_FALSE(paths.empty());
    std::vector<std::string> silent, unchanged;
    for (const std::string& path : paths) {
        launch();
        open(path.rfind("IntroCard/", 0) == 0);
        engine::GameObject* button = world().find(path);
        ASSERT_NE(button, nullptr);
        bool inPopup = false;
        for (engine::GameObject* o = button; o; o = o->parent())
            if (!o->activeSelf()) {
                o->setActive(true);
                inPopup = true;
            }
        if (inPopup) GameManager::Instance()->ForUI = true;
        world().frame(kDt);
        engine::Journal::clear();
        const engine::Vec2 at = engine::Camera::main()->worldToScreen(button->position());
        engine::Input::feedPointerDown(at);
        world().frame(kDt);
        const engine::Button& b = *button->getComponent<engine::Button>();
        const bool sank = b.isActiveAndEnabled() && b.pressedLook();
        engine::Input::feedPointerUp(at);
        world().frame(kDt);
        if (!sank && b.refusedAge() < 0) unchanged.push_back(path);
        if (engine::Journal::channel("sounds").empty()) silent.push_back(path);
    }
    EXPECT_EQ(silent, std::vector<std::string>{}) << "pressed without a sound";
    EXPECT_EQ(unchanged, std::vector<std::string>{}) << "pressed without a change of look";
}

INSTANTIATE_TEST_SUITE_P(Scenes, PressAnswers,
                         ::testing::Values(SceneKind{"MainMenu", 0, 0}, SceneKind{"RestaurantChoice", 1, 0},
                                           SceneKind{"LevelSelection", 2, 0}, SceneKind{"Kitchen", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
