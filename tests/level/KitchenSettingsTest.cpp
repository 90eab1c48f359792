// The gear of each shipped kitchen opens the settings panel over the running
// level and pauses it; home leaves for the main menu. Pressed through the input
// path, as a child would.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "core/GameManager.h"
#include "core/SelectedRestaurant.h"
#include "doubles/FakeAdverts.h"
#include "doubles/FakeAnalytics.h"
#include "doubles/FakeDevice.h"
#include "level/LevelHandling.h"
#include "level/SceneControllers.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/MemorySavedValues.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "support/FreshProcess.h"
#include "support/Press.h"

namespace tapkitchen {
namespace {

constexpr float kDt = 0.02f;

struct KitchenCase {
    const char* name;
    int scene;
    int restaurant;
};

void PrintTo(const KitchenCase& c, std::ostream* os) { *os << c.name; }

class KitchenSettings : public ::testing::TestWithParam<KitchenCase> {
protected:
    void SetUp() override {
        freshProcess();
        SelectedRestaurant::selectedTable = GetParam().restaurant;
        GameManager::Instance()->SelectedLevel = 1;  // a level without tutorial
        engine_ = std::make_unique<engine::Engine>(TK_ASSETS_DIR,
                                                   engine::Services{&saved_, &adverts_, &analytics_, &device_});
        engine_->loadSceneNow(*engine_->scene(GetParam().scene));
        wait(3);
    }
    void TearDown() override {
        engine_.reset();
        engine::Time::setTimeScale(1);
        SelectedRestaurant::selectedTable = 1;
    }
    void wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) engine_->frame(kDt);
    }
    void press(const std::string& path) { pressObject(*engine_, path, kDt); }
    bool shown(const std::string& path) { return engine_->find(path)->activeInHierarchy(); }

    engine::MemorySavedValues saved_;
    doubles::FakeAdverts adverts_;
    doubles::FakeAnalytics analytics_;
    doubles::FakeDevice device_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_P(KitchenSettings, TheGearPausesTheLevelUnderThePanelAndHomeLeadsToTheMainMenu) {
    LevelHandling& level = *SceneControllers::levelHandling();
    ASSERT_TRUE(GameManager::Instance()->Timer);
    ASSERT_FALSE(shown("Canvas/SettingsPanel"));

    press("Canvas/Hud/SettingsButton");
    EXPECT_TRUE(shown("Canvas/SettingsPanel"));
    EXPECT_TRUE(GameManager::Instance()->ForUI);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const float clock = level.timer;
    wait(2);
    EXPECT_FLOAT_EQ(level.timer, clock) << "the clock ran under the panel";

    press("Canvas/SettingsPanel/Panel/Close");
    EXPECT_FALSE(shown("Canvas/SettingsPanel"));
    EXPECT_FALSE(GameManager::Instance()->ForUI);
    wait(1);
    EXPECT_LT(level.timer, clock) << "the clock goes on once the panel is closed";

    press("Canvas/Hud/SettingsButton");
    press("Canvas/SettingsPanel/Panel/Home");
    wait(0.5);
    EXPECT_EQ(engine_->currentScene().number, 0);
}

INSTANTIATE_TEST_SUITE_P(Kitchens, KitchenSettings,
                         ::testing::Values(KitchenCase{"BreakFast", 3, 1}, KitchenCase{"Dinner", 5, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
