/*
 * Loads the sandbox scene a second time in the same world and checks that the music object from
 * the first load is still the one "BgSound" root, still the controller's instance and still
 * playing, with its clip started once.
 */
#include "core/BgSoundController.h"

#include <gtest/gtest.h>

#include "SandboxScene.h"
#include "platform/AudioSource.h"

namespace tapkitchen {
namespace {

using BgSoundControllerTest = SandboxScene;

TEST_F(BgSoundControllerTest, ALaterSceneCopyIsDestroyedAndTheFirstMusicPlaysOn) {
    engine::GameObject* first = world().find("BgSound");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BgSoundController::Instance(), first->getComponent<BgSoundController>());
    frames(3);

    world().loadScene(kSandbox);  // brings its own BgSound
    frames(1);
    std::vector<engine::GameObject*> music;
    for (engine::GameObject* r : world().roots())
        if (r->name() == "BgSound") music.push_back(r);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0], first);
    EXPECT_EQ(BgSoundController::Instance(), first->getComponent<BgSoundController>());
    EXPECT_TRUE(first->getComponent<engine::AudioSource>()->isPlaying());

    // This test does not clear the journal between the two loads, so the one start allowed here is
    // counted over both scenes.
    int musicPlays = 0;
    for (const auto& s : sounds()) musicPlays += s["clip"] == "music";
    EXPECT_EQ(musicPlays, 1) << "the music must not restart";
    frames(3);
    EXPECT_TRUE(first->getComponent<engine::AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace tapkitchen
