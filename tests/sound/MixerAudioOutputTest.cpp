// The mixer output on SDL's dummy audio driver (no sound card needed): sources
// keep their own channel, one-shots overlap without being dropped, volumes
// reach what is playing, and a missing clip or device is one message, no crash.
#include "platform/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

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
    static constexpr uint64_t A = 1, B = 2;
    engine::World world_;  // the master volume and the current output are a run's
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

// The loudest sample of the finished mix, as the audio device gets it, as a share of full scale.
std::atomic<float> loudest{0};

void listen(void*, Uint8* stream, int bytes) {
    Uint16 format = 0;
    Mix_QuerySpec(nullptr, &format, nullptr);
    float top = loudest;
    if (format == AUDIO_F32SYS)
        for (int i = 0; i < bytes / 4; ++i) top = std::max(top, std::abs(reinterpret_cast<const float*>(stream)[i]));
    else
        for (int i = 0; i < bytes / 2; ++i) top = std::max(top, std::abs(reinterpret_cast<const int16_t*>(stream)[i]) / 32767.0f);
    loudest = top;
}

TEST_F(MixerTest, WhatPlaysReachesTheMix) {
    loudest = 0;
    Mix_SetPostMix(listen, nullptr);
    out_->start(A, "hum", 1, true, true);
    for (int i = 0; i < 500 && loudest < 0.03f; ++i) SDL_Delay(10);
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_GT(loudest, 0.2 * engine::MixerAudioOutput::headroom) << "the hum recipe peaks at 0.3";
}

TEST_F(MixerTest, PausedEverythingHoldsWhereItIsUntilUnpaused) {
    out_->start(A, "hum", 1, true, true);
    out_->start(B, "hum", 1, true, false);
    out_->setPaused(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    out_->setPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(playing(), 2);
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

// The game's own sounds piled up as the game plays them at its busiest moments,
// and far beyond: the mix never reaches full scale, and is still heard loud.
struct Cue {
    int atMs;
    const char* clip;  // nullptr: every clip of the game
    bool loop = false;
};
struct Moment {
    const char* name;
    std::vector<Cue> cues;
};
void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

class PileUpTest : public ::testing::TestWithParam<Moment>, protected Headless {
protected:
    void SetUp() override {
        out_ = engine::MixerAudioOutput::open(TK_ASSETS_DIR, messages_.sink());
        ASSERT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << ::testing::PrintToString(messages_.said);
    }
    std::unique_ptr<engine::MixerAudioOutput> out_;
};

TEST_P(PileUpTest, NothingReachesFullScale) {
    std::ifstream recipes(TK_ASSETS_DIR "/sounds.json");
    const nlohmann::json clips = nlohmann::json::parse(recipes)["clips"];
    loudest = 0;
    Mix_SetPostMix(listen, nullptr);
    int now = 0;
    uint64_t source = 1;
    for (const Cue& cue : GetParam().cues) {
        SDL_Delay(static_cast<Uint32>(cue.atMs - now));
        now = cue.atMs;
        if (cue.clip) out_->start(source++, cue.clip, 1, cue.loop, false);
        else for (const auto& [clip, recipe] : clips.items()) out_->start(source++, clip, 1, false, false);
    }
    SDL_Delay(1500);
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_LT(loudest, 1.0f) << "clipped";
    EXPECT_GT(loudest, 0.3f) << "squeezed out of hearing";
    EXPECT_EQ(messages_.said, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Game, PileUpTest,
    ::testing::Values(
        // The last order served wins the level: the jingle at the win and twice in the count-up, over the music.
        Moment{"TheWin", {{0, "music", true}, {0, "serve"}, {240, "coinCollect"}, {500, "levelComplete"},
                          {520, "levelComplete"}, {620, "levelComplete"}, {620, "coinCount", true},
                          {820, "scoreCounterFinal"}}},
        // Two level buttons show themselves unlocked at once, and the player picks one.
        Moment{"TheLevelSelectionEntry", {{0, "music", true}, {0, "unlock"}, {0, "unlock"},
                                          {300, "selectClick"}}},
        Moment{"EveryClipTwiceAtOnce", {{0, nullptr}, {0, nullptr}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's own sandbox scene heard through the mixer: its music and kitchen
// ambience loop on, and the cheer-up button adds its voice on top.
class HeardSandbox : public Headless, public tapkitchen::SandboxScene {
protected:
    void SetUp() override {
        out_ = engine::MixerAudioOutput::open(TK_ASSETS_DIR, messages_.sink());
        ASSERT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << ::testing::PrintToString(messages_.said);
        engine::AudioOutput::setCurrent(out_.get());
        frames(1);
    }
    void TearDown() override {
        engine::AudioOutput::setCurrent(nullptr);
        SandboxScene::TearDown();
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
