// The gear of each shipped kitchen opens the settings panel over the running
// level and pauses it; home leaves for the main menu. Pressed through the input
// path, as a child would.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "core/GameManager.h"
#include "core/SelectedRestaurant.h"
#include "level/LevelHandling.h"
#include "level/SceneControllers.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "support/GameFixture.h"

namespace tapkitchen {
namespace {


// Each case names a kitchen by its scene and restaurant number, and one test runs over them all.
// SetUp picks the restaurant and level before loading the scene, then lets three seconds pass so
// that the level is running. The test opens the panel, closes it, and opens it again to leave,
// comparing the level's timer around each wait.
struct KitchenCase {
    const char* name;
    int scene;
    int restaurant;
};

void PrintTo(const KitchenCase& c, std::ostream* os) { *os << c.name; }

class KitchenSettings : public GameFixture<>, public ::testing::WithParamInterface<KitchenCase> {
protected:
    void SetUp() override {
        SelectedRestaurant::selectedTable() = GetParam().restaurant;
        GameManager::Instance()->SelectedLevel = 1;  // a level without tutorial
        load(GetParam().scene);
        wait(3);
    }
    void wait(double seconds) { frames(static_cast<int>(seconds / kDt)); }
    bool shown(const std::string& path) { return world().find(path)->activeInHierarchy(); }
};

TEST_P(KitchenSettings, TheGearPausesTheLevelUnderThePanelAndHomeLeadsToTheMainMenu) {
    LevelHandling& level = *SceneControllers::levelHandling();
    // The clock must be running beforehand, or a timer that stands still under the panel would
    // prove nothing.
    ASSERT_TRUE(GameManager::Instance()->Timer);
    ASSERT_FALSE(shown("Canvas/SettingsPanel"));

    press("Canvas/Hud/SettingsButton");
    EXPECT_TRUE(shown("Canvas/SettingsPanel"));
    EXPECT_TRUE(GameManager::Instance()->ForUI);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const float clock = level.timer;
    // Frames go on while the time scale is 0, so two seconds' worth of them would show any clock
    // that ignores the pause.
    wait(2);
    EXPECT_FLOAT_EQ(level.timer, clock) << "the clock ran under the panel";

    press("Canvas/SettingsPanel/Panel/Close");
    EXPECT_FALSE(shown("Canvas/SettingsPanel"));
    EXPECT_FALSE(GameManager::Instance()->ForUI);
    wait(1);
    EXPECT_LT(level.timer, clock) << "the clock goes on once the panel is closed";

    press("Canvas/Hud/SettingsButton");
    press("Canvas/SettingsPanel/Panel/Home");
    // Home is pressed with the level still paused, so the way to scene 0 must not depend on scaled
    // time.
    wait(0.5);
    EXPECT_EQ(world().currentScene().number, 0);
}

INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenSettings,
                         ::testing::Values(KitchenCase{"BreakFast", 3, 1}, KitchenCase{"Dinner", 5, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
