// The settings popup in a small room, pressed through the input path as a
// player would: first-run defaults, switches that outlast a restart, the way
// home from the open panel, and presses refused while another popup is up.
#include "shell/SettingPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/Saved.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Journal.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "shell/Loading.h"
#include "support/GameFixture.h"

namespace tapkitchen {
namespace {

// Number of the fixture scene with the settings popup, its buttons and the sound sources whose
// volumes are checked.
constexpr int kRoom = 5;

class SettingPopupTest : public GameFixture<> {
protected:
    SettingPopupTest() : GameFixture(TK_FIXTURES_DIR "/settings") {}

    // A new run of the game over the same saved store, one loading screen into the
    // advert pace; the room's objects have not started yet.
    void launch() {
        // The qualified name matters: a plain launch() would call this method again without end.
        GameFixture::launch();
        // A starting value other than 0 lets the Home test tell an untouched counter from one that
        // was reset or raised.
        Loading::CounterforDisplayAds() = 1;
        // Tests call frames(1) after this to let the popup start. Before that frame they can still
        // change the room, as the first-run test does with the volumes.
        load(kRoom);
    }
    float volume(const std::string& path) const { return world().find(path)->getComponent<engine::AudioSource>()->volume(); }
    void setVolume(const std::string& path, float v) { world().find(path)->getComponent<engine::AudioSource>()->setVolume(v); }
    std::string picture(const std::string& path) const {
        return world().find(path)->getComponent<engine::Image>()->picture.name;
    }
    bool shown(const std::string& path) const { return world().find(path)->activeSelf(); }
    // Counts the click sounds journaled since the last clear. Tests therefore either clear the
    // journal first or compare against a count taken before the press.
    static int clicks() {
        int n = 0;
        for (auto& s : engine::Journal::channel("sounds")) n += s["clip"] == "click";
        return n;
    }

};

TEST_F(SettingPopupTest, FirstRunTurnsEverySwitchOnAndEverySoundUp) {
    launch();
    // The sources are silenced before the popup starts, so a volume of 1 afterwards must come from
    // its first-run defaults and not from the scene's own values.
    for (const char* source : {"Sound/Effects", "Sound/Loop", "BgSound"}) setVolume(source, 0);
    frames(1);
    for (const char* key : {"IsFirstTime", "Music", "Volume", "Vibration"}) EXPECT_EQ(saved.read(key), 1) << key;
    for (const char* source : {"Sound/Effects", "Sound/Loop", "BgSound"}) EXPECT_EQ(volume(source), 1) << source;
    EXPECT_FALSE(shown("Canvas/CloseButton"));
}

TEST_F(SettingPopupTest, SwitchesTurnedOffOutlastARestart) {
    launch();
    frames(1);
    press("Canvas/OpenButton");
    // The first run left all three switches on, so one press turns each of them off.
    for (const char* button : {"Canvas/Panel/Music", "Canvas/Panel/Volume", "Canvas/Panel/Vibration"}) press(button);
    EXPECT_EQ(picture("Canvas/Panel/Music"), "emoji:1F507");
    press("Canvas/CloseButton");
    EXPECT_EQ(volume("Sound/Loop"), 0) << "effects are off, so the loop stays silent once closed";
    EXPECT_EQ(volume("Sound/Extra"), 0);

    // The saved values carry over from the first launch, while the room is loaded afresh. The
    // volumes and pictures checked below must therefore be rebuilt from what was saved.
    launch();
    frames(1);
    for (const char* key : {"Music", "Volume", "Vibration"}) EXPECT_EQ(saved.read(key), 0) << key;
    // IsFirstTime stays 1 after the first run. If the defaults were applied again on this launch,
    // the three switches would read 1 instead of 0.
    EXPECT_EQ(saved.read("IsFirstTime"), 1);
    for (const char* source : {"Sound/Effects", "Sound/Loop", "Sound/Extra", "BgSound"})
        EXPECT_EQ(volume(source), 0) << source;
    EXPECT_EQ(picture("Canvas/Panel/Music"), "emoji:1F507");
    EXPECT_EQ(picture("Canvas/Panel/Volume"), "emoji:1F515");
    EXPECT_EQ(picture("Canvas/Panel/Vibration"), "emoji:1F4F4");
    EXPECT_TRUE(device.calls.empty()) << "the vibration switch vibrates nothing";
}

// Hints are on for a child until a grown-up turns them off; nothing is written for "on".
TEST_F(SettingPopupTest, TheHintSwitchStartsOnAndItsOffOutlastsARestart) {
    launch();
    frames(1);
    // A missing key means hints are on, so the default needs no first-run write, unlike the other
    // switches.
    EXPECT_FALSE(saved.present("HintsOff"));
    EXPECT_EQ(picture("Canvas/Panel/Hint"), "emoji:1F446");
    press("Canvas/OpenButton");
    // Opening the panel may already have journaled clicks, so only the difference made by the hint
    // press is checked.
    const int before = clicks();
    press("Canvas/Panel/Hint");
    EXPECT_EQ(clicks(), before + 1);
    // The key is inverted: 1 means the hints are off.
    EXPECT_EQ(saved.read("HintsOff"), 1);
    EXPECT_EQ(picture("Canvas/Panel/Hint"), "emoji:1F6AB");

    launch();
    frames(1);
    EXPECT_EQ(picture("Canvas/Panel/Hint"), "emoji:1F6AB");
    press("Canvas/OpenButton");
    press("Canvas/Panel/Hint");
    // Switching back on stores 0 and does not remove the key. Readers have to treat both a missing
    // key and 0 as hints on.
    EXPECT_EQ(saved.read("HintsOff"), 0);
    EXPECT_EQ(picture("Canvas/Panel/Hint"), "emoji:1F446");
}

TEST_F(SettingPopupTest, OpenPanelPausesAndClosingRestoresTheEffects) {
    launch();
    frames(1);
    press("Canvas/OpenButton");
    EXPECT_TRUE(shown("Canvas/Panel"));
    EXPECT_TRUE(shown("Canvas/CloseButton"));
    EXPECT_TRUE(GameManager::Instance()->ForUI);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The open panel silences these two sources although the effects switch is still on. Closing
    // it must bring them back to 1.
    EXPECT_EQ(volume("Sound/Loop"), 0);
    EXPECT_EQ(volume("Sound/Extra"), 0);
    press("Canvas/CloseButton");
    EXPECT_FALSE(shown("Canvas/Panel"));
    EXPECT_FALSE(GameManager::Instance()->ForUI);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(volume("Sound/Loop"), 1);
    EXPECT_EQ(volume("Sound/Extra"), 1);
}

TEST_F(SettingPopupTest, EffectsSwitchedOffAndOnAgainInTheOpenPanelAreHeardAtOnce) {
    launch();
    frames(1);
    press("Canvas/OpenButton");
    // Despite its name, the Music button is the one that switches the effects: Sound/Effects
    // follows it.
    press("Canvas/Panel/Music");
    EXPECT_EQ(volume("Sound/Effects"), 0);
    press("Canvas/Panel/Music");
    EXPECT_EQ(saved.read("Music"), 1);
    EXPECT_EQ(volume("Sound/Effects"), 1);
    EXPECT_EQ(volume("Sound/Loop"), 1) << "audible again although the panel is still open";
    EXPECT_EQ(volume("Sound/Extra"), 0) << "the extra sounds wait for the panel to close";
    EXPECT_EQ(picture("Canvas/Panel/Music"), "emoji:1F50A");
}

TEST_F(SettingPopupTest, HomeFromTheOpenPanelGoesStraightToTheMenu) {
    launch();
    frames(1);
    press("Canvas/OpenButton");
    // Drops the entries from loading the room, so the scenes channel holds only what the Home
    // button causes.
    engine::Journal::clear();
    press("Canvas/Panel/Home");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(GameManager::Instance()->ForUI);
    // The pause is lifted at once but the scene change comes some frames later, which is why the
    // clock and ForUI are checked before frames(20).
    EXPECT_EQ(world().currentScene().number, kRoom) << "the click is heard out first";
    frames(20);
    EXPECT_EQ(world().currentScene().number, 0);
    std::vector<nlohmann::json> scenes;
    for (auto& entry : engine::Journal::channel("scenes")) scenes.push_back(entry["scene"]);
    EXPECT_EQ(scenes, std::vector<nlohmann::json>{0}) << "no loading screen on the way";
    EXPECT_EQ(Loading::CounterforDisplayAds(), 1) << "the way home does not count towards advert pacing";
    // The message calls front() on the error list, which needs at least one entry. GoogleTest
    // evaluates it only when the check fails, and then the list is not empty.
    EXPECT_TRUE(world().errors().empty()) << world().errors().front();
}

TEST_F(SettingPopupTest, OpenIsRefusedWhileAnotherPopupHoldsTheScreen) {
    launch();
    frames(1);
    // Setting the flag by hand stands for another popup holding the screen. The popup under test
    // must leave the clock and the volumes as they are.
    GameManager::Instance()->ForUI = true;
    engine::Journal::clear();
    press("Canvas/OpenButton");
    EXPECT_FALSE(shown("Canvas/Panel"));
    EXPECT_FALSE(shown("Canvas/CloseButton"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(volume("Sound/Loop"), 1);
    EXPECT_EQ(clicks(), 0);
}

}  // namespace
}  // namespace tapkitchen
