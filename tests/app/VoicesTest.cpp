// `tapkitchen voices`: the spoken clips made once into a cache folder, as the web
// build packs them for a page that cannot run espeak-ng.
#include <gtest/gtest.h>

#include "RunScript.h"
#include "platform/SoundBank.h"
#include "sound/SoundTestSupport.h"

namespace tapkitchen {
namespace {

TEST(VoicesTest, TheGameFindsEverySpokenClipInTheCacheWithoutRunningEspeak) {
    if (!soundtest::espeakInstalled()) GTEST_SKIP() << "espeak-ng is not installed";
    soundtest::TempDir cache;
    const ProgramRun run = runProgram("voices '" + cache.path() + "' 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;

    // As in a page: no program can be started, so a missing clip would be a chime and a message.
    soundtest::ScopedEnv noPrograms("PATH", "");
    soundtest::Messages messages;
    engine::SoundBank bank(TK_ASSETS_DIR, cache.path(), messages.sink());
    EXPECT_TRUE(messages.said.empty()) << messages.said.front();
    EXPECT_FALSE(bank.sounds().at("letsPlay").samples.empty());
}

TEST(VoicesTest, AFolderItCannotWriteIsSaid) {
    if (!soundtest::espeakInstalled()) GTEST_SKIP() << "espeak-ng is not installed";
    const ProgramRun run = runProgram("voices /proc/tapkitchen-voices 2>&1");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find("tapkitchen voices: "), std::string::npos) << run.out;
}

}  // namespace
}  // namespace tapkitchen
