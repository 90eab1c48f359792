// The main menu's Play button and the BreakFast level selection's back button,
// pressed through the input path as a player would: each leads through the
// loading screen to its scene.
#include "shell/SceneButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/Restaurants.h"
#include "core/Scenes.h"
#include "platform/Camera.h"
#include "platform/HeadlessDevice.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/LocalAdverts.h"
#include "platform/Time.h"
#include "shell/Loading.h"
#include "shell/RateUsScript.h"
#include "support/GameFixture.h"

namespace tapkitchen {
namespace {

using nlohmann::json;


struct PlayCase {
    const char* name;
    int from;
    const char* button;
    int to;
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class PlayButtonTest : public GameFixture<engine::LocalAdverts, engine::HeadlessDevice>,
                       public ::testing::WithParamInterface<PlayCase> {
protected:
    PlayButtonTest() {
        Loading::CounterforDisplayAds() = 0;
        RateUsScript::iterationCounter() = 2;  // no rate-us prompt over the buttons
    }

};

TEST_P(PlayButtonTest, LeadsThroughTheLoadingScreenToItsScene) {
    world().loadSceneNow(*world().scene(GetParam().from));
    engine::Journal::clear();
    press(GetParam().button);
    for (int i = 0; i < 500 && world().currentScene().number != GetParam().to; ++i) world().frame(kDt);
    std::vector<json> scenes;
    for (auto& entry : engine::Journal::channel("scenes")) scenes.push_back(entry["scene"]);
    EXPECT_EQ(scenes, (std::vector<json>{Scenes::LoadingScene, GetParam().to}));
    EXPECT_TRUE(world().errors().empty()) << world().errors().front();
}

// A scene change already under way (or a popup up) holds the way back: the press
// is ignored and no loading screen starts.
TEST_F(PlayButtonTest, IsIgnoredWhileTheScreenIsBusy) {
    world().loadSceneNow(*world().scene(2));
    world().frame(kDt);
    engine::Journal::clear();
    GameManager::Instance()->ForUI = true;
    press("Canvas/Back");
    for (int i = 0; i < 50; ++i) world().frame(kDt);
    EXPECT_TRUE(engine::Journal::channel("scenes").empty());
    EXPECT_EQ(world().currentScene().number, 2);
}

// A child browsing restaurants: into a level selection and back, four times.
// Only the ways in count towards the pace, so two interstitials come, not four.
TEST_F(PlayButtonTest, GoingBackDoesNotCountTowardsTheInterstitials) {
    saved.write("Level1", 1);
    saved.write("IsWeRated", 1);  // no rating prompt over the back arrow
    world().loadSceneNow(*world().scene(Scenes::RestaurantChoice));
    engine::Journal::clear();
    auto arrive = [&](int scene) {
        for (int i = 0; i < 500 && world().currentScene().number != scene; ++i) world().frame(kDt);
        for (int i = 0; i < 50; ++i) world().frame(kDt);  // the screen settles: its buttons start
        ASSERT_EQ(world().currentScene().number, scene);
    };
    for (int trip = 0; trip < 4; ++trip) {
        press("Canvas/BreakFast");
        arrive(Restaurants::byNumber(1)->levelSelection);
        press("Canvas/Back");
        arrive(Scenes::RestaurantChoice);
    }
    int interstitials = 0;
    for (const json& call : engine::Journal::channel("ads")) interstitials += call["call"] == "showInterstitial";
    EXPECT_EQ(interstitials, 2);
}

INSTANTIATE_TEST_SUITE_P(Menus, PlayButtonTest,
                         ::testing::Values(PlayCase{"MainMenuToRestaurantChoice", 0, "Canvas/PlayButton", 1},
                                           PlayCase{"BreakFastLevelsBackToRestaurantChoice", 2, "Canvas/Back", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
