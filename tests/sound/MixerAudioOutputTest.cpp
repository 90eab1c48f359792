// The mixer output on SDL's dummy audio driver (no sound card needed): sources
// keep their own channel, one-shots overlap without being dropped, volumes
// reach what is playing, and a missing clip or device is one message, no crash.
#include "platform/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "SoundTestSupport.h"
#include "core/SandboxScene.h"
#include "core/SoundManager.h"
#include "platform/AudioListener.h"
#include "platform/Camera.h"

namespace soundtest {
namespace {

int playing() { return Mix_Playing(-1); }

// The volume of the one channel that is playing.
int playingVolume() {
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) return Mix_Volume(c, -1);
    return -1;
}

// The environment is set before the output starts SDL's audio.
class Headless {
protected:
    TempDir cache_;
    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    ScopedEnv cacheHome_{"XDG_CACHE_HOME", cache_.path()};
    Messages messages_;
};

class MixerTest : public ::testing::Test, protected Headless {
protected:
    void SetUp() override {
        out_ = engine::MixerAudioOutput::open(TK_FIXTURES_DIR "/sound", messages_.sink());
        ASSERT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << ::testing::PrintToString(messages_.said);
    }
    void TearDown() override { engine::AudioListener::setVolume(1); }

    static constexpr uint64_t A = 1, B = 2;
    std::unique_ptr<engine::MixerAudioOutput> out_;
};

// The clips loop, so none ends while the channels are counted.
TEST_F(MixerTest, ManyOverlappingOneShotsAllPlay) {
    for (int i = 0; i < 40; ++i) out_->start(A, "hum", 1, true, false);
    EXPECT_EQ(playing(), 40);
    out_->stop(A);
    EXPECT_EQ(playing(), 0);
    EXPECT_EQ(messages_.said, std::vector<std::string>{});
}

TEST_F(MixerTest, APlayReplacesOnlyWhatItsOwnSourcePlayed) {
    for (int i = 0; i < 3; ++i) out_->start(A, "hum", 1, true, true);
    EXPECT_EQ(playing(), 1);
    for (int i = 0; i < 20; ++i) out_->start(B, "hum", 1, true, false);
    EXPECT_EQ(playing(), 21);
    out_->start(A, "hum", 1, true, true);
    EXPECT_EQ(playing(), 21) << "the one-shots took the source's channel or were cut";
    out_->stop(A);
    EXPECT_EQ(playing(), 20);
    out_->stop(B);
    EXPECT_EQ(playing(), 0);
}

TEST_F(MixerTest, VolumesReachWhatIsPlaying) {
    out_->start(A, "hum", 0.5f, true, true);
    EXPECT_EQ(playingVolume(), MIX_MAX_VOLUME / 2);
    out_->setVolume(A, 0.25f);
    EXPECT_EQ(playingVolume(), MIX_MAX_VOLUME / 4);
    out_->setVolume(B, 1);
    EXPECT_EQ(playingVolume(), MIX_MAX_VOLUME / 4) << "another source's volume changed this one";

    engine::AudioOutput::setCurrent(out_.get());
    engine::AudioListener::setVolume(0);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    engine::AudioListener::setVolume(1);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    engine::AudioOutput::setCurrent(nullptr);
}

std::atomic<int> loudest{0};

// Sees the finished mix, as the audio device would get it.
void listen(void*, Uint8* stream, int bytes) {
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    for (int i = 0; i < bytes / 2; ++i) loudest = std::max(loudest.load(), std::abs(static_cast<int>(samples[i])));
}

TEST_F(MixerTest, WhatPlaysReachesTheMix) {
    loudest = 0;
    Mix_SetPostMix(listen, nullptr);
    out_->start(A, "hum", 1, true, true);
    for (int i = 0; i < 500 && loudest < 1000; ++i) SDL_Delay(10);
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_GT(loudest, 0.2 * 32767) << "the hum recipe peaks at 0.3";
}

TEST_F(MixerTest, AClipWithoutARecipeIsOneMessageAndSilence) {
    out_->start(A, "nope", 1, true, true);
    out_->start(B, "nope", 1, false, false);
    EXPECT_EQ(playing(), 0);
    ASSERT_EQ(messages_.said.size(), 1u);
    EXPECT_NE(messages_.said[0].find("\"nope\" has no recipe"), std::string::npos) << messages_.said[0];
    out_->start(A, "hum", 1, true, true);
    EXPECT_EQ(playing(), 1);
}

TEST_F(MixerTest, GoingAwayUninstallsItself) {
    engine::AudioOutput::setCurrent(out_.get());
    out_.reset();
    EXPECT_EQ(engine::AudioOutput::current(), nullptr);
}

class NoDeviceTest : public ::testing::Test, protected Headless {
protected:
    ScopedEnv noDriver_{"SDL_AUDIODRIVER", "no-such-driver"};
};

TEST_F(NoDeviceTest, TheGamePlaysSilentAfterOneMessage) {
    auto out = engine::MixerAudioOutput::open(TK_FIXTURES_DIR "/sound", messages_.sink());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    out->start(1, "hum", 1, true, true);
    out->start(1, "tick", 1, false, false);
    out->setVolume(1, 0.5f);
    out->setMasterVolume(0);
    out->stop(1);
    ASSERT_EQ(messages_.said.size(), 1u);
    EXPECT_NE(messages_.said[0].find("no audio device"), std::string::npos) << messages_.said[0];
}

// The game's own sandbox scene heard through the mixer: its music and kitchen
// ambience loop on, and the cheer-up button adds its voice on top.
class HeardSandbox : public Headless, public tapkitchen::SandboxScene {
protected:
    void SetUp() override {
        out_ = engine::MixerAudioOutput::open(TK_ASSETS_DIR, messages_.sink());
        ASSERT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << ::testing::PrintToString(messages_.said);
        engine::AudioOutput::setCurrent(out_.get());
        SandboxScene::SetUp();
        frames(1);
    }
    void TearDown() override { engine::AudioOutput::setCurrent(nullptr); }

    void press(const std::string& path) {
        const engine::Vec2 at = engine::Camera::main()->worldToScreen(world().find(path)->position());
        engine::Input::feedPointerDown(at);
        frames(1);
        engine::Input::feedPointerUp(at);
        frames(1);
    }

    std::unique_ptr<engine::MixerAudioOutput> out_;
};

TEST_F(HeardSandbox, MusicAndAmbienceLoopAndACheerUpIsHeardOnTop) {
    EXPECT_EQ(playing(), 2);
    press("Canvas/CheerButton");
    EXPECT_GE(playing(), 3);
    EXPECT_EQ(messages_.said, std::vector<std::string>{});
}

}  // namespace
}  // namespace soundtest
