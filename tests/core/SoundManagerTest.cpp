/*
 * Plays sounds through the scene's SoundManager and checks them from two sides. The journal tells
 * which source played which clip at what volume, and the fake output tells whether a start cut off
 * the clip before it. Both are emptied after the scene's first frame, so a test sees only the
 * sounds it caused.
 */
#include "core/SoundManager.h"

#include <gtest/gtest.h>

#include "SandboxScene.h"
#include "doubles/FakeAudioOutput.h"

namespace tapkitchen {
namespace {

using nlohmann::json;

class SoundManagerTest : public SandboxScene {
protected:
    // The instance is asserted first, since the helpers below dereference it unchecked; a fatal
    // failure here keeps the test body from running.
    void SetUp() override {
        ASSERT_NE(SoundManager::instance().get(), nullptr);
        engine::AudioOutput::setCurrent(&output_);
        frames(1);
        // Drop what the scene started by itself on its first frame.
        engine::Journal::clear();
        output_.starts.clear();
    }
    // The output is a member of the fixture, so the shared pointer to it must be cleared before
    // the fixture goes, or it would be left dangling.
    void TearDown() override {
        engine::AudioOutput::setCurrent(nullptr);
        SandboxScene::TearDown();
    }

    SoundManager& sm() { return *SoundManager::instance().get(); }
    engine::AudioSource& loop() { return *sm().loopSource.get(); }
    engine::AudioSource& effects() { return *sm().effectSource.get(); }
    engine::AudioSource& ambience() { return *world().find("Ambience")->getComponent<engine::AudioSource>(); }

    // What the sources ask of the mixer, to tell a clip that replaces from one that overlaps.
    doubles::FakeAudioOutput output_;
};

TEST_F(SoundManagerTest, TheSceneManagerIsTheInstance) {
    EXPECT_EQ(SoundManager::instance().get(), world().find("SoundManager")->getComponent<SoundManager>());
}

TEST_F(SoundManagerTest, CheerUpWithOneClipAlwaysPlaysItWithTheHitAndTheBurst) {
    ASSERT_EQ(sm().arrayOfCheerUps.size(), 1u);
    // Counted from here, because the scene may have played the burst before the test began.
    const int before = sm().PS->plays;
    for (int i = 0; i < 3; ++i) sm().PlayCherUp();
    json cheer = sound("effectSource", "cheerGreat"), hit = sound("effectSource", "hit");
    EXPECT_EQ(sounds(), (std::vector<json>{cheer, hit, cheer, hit, cheer, hit}));
    EXPECT_EQ(sm().PS->plays, before + 3);
    for (const auto& s : output_.starts) EXPECT_FALSE(s.replace) << s.clip << " must overlap, not cut";
}

TEST_F(SoundManagerTest, PlayLoopCutsOffTheClipThatWasPlaying) {
    sm().PlayLoop({"sizzle"});
    sm().PlayLoop({"fry"});
    EXPECT_EQ(loop().clip.name, "fry");
    EXPECT_TRUE(loop().isPlaying());
    EXPECT_EQ(sounds(), (std::vector<json>{sound("loopSource", "sizzle"), sound("loopSource", "fry")}));
    // Asserted before starts[1] is read; the second start must belong to the loop source and
    // replace the first.
    ASSERT_EQ(output_.starts.size(), 2u);
    EXPECT_EQ(output_.starts[1].source, loop().gameObject().id());
    EXPECT_TRUE(output_.starts[1].replace);
}

// After the call the clip plays on, and the five frames give a delayed stop time to show.
TEST_F(SoundManagerTest, StopLoopLeavesTheLoopPlaying) {
    sm().PlayLoop({"sizzle"});
    sm().StopLoop();
    frames(5);
    EXPECT_TRUE(loop().isPlaying());
    EXPECT_EQ(loop().clip.name, "sizzle");
    EXPECT_EQ(sounds(), (std::vector<json>{sound("loopSource", "sizzle")}));
}

TEST_F(SoundManagerTest, ExtraSoundsGoSilentAndComeBackAtFullVolume) {
    ASSERT_EQ(sm().ExtraSound.size(), 1u);
    // A volume other than 1 shows that the old one is not restored: 0.3 goes to 0 and comes back
    // as 1.
    ambience().setVolume(0.3f);
    sm().StopExtraSounds();
    EXPECT_EQ(ambience().volume(), 0);
    EXPECT_TRUE(ambience().isPlaying()) << "silenced, not stopped";
    sm().PlayExtraSounds();
    EXPECT_EQ(ambience().volume(), 1);
}

// The coin is recorded once, at volume 0. Turning the source up adds no second coin, and only the
// next effect is heard at 1.
TEST_F(SoundManagerTest, EffectsStartAtVolumeZeroAndAreNotReplayedWhenTurnedUp) {
    effects().setVolume(0);
    sm().PlayEffect({"coin"});
    effects().setVolume(1);
    sm().ButtonSound();
    EXPECT_EQ(sounds(), (std::vector<json>{sound("effectSource", "coin", 0), sound("effectSource", "buttonClick")}));
}

}  // namespace
}  // namespace tapkitchen
