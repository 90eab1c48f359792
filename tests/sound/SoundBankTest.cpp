// The game's sound recipes: every clip a scene names can be made, the made
// sounds can be told apart, spoken words come from espeak-ng once, and a bad
// recipe costs one message and that clip's sound, nothing more.
#include "platform/SoundBank.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "SoundTestSupport.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/HeadlessDevice.h"
#include "platform/LocalAdverts.h"
#include "platform/MemorySavedValues.h"
#include "platform/SceneLoader.h"
#include "doubles/FakeAnalytics.h"

namespace soundtest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Returns a copy of the "clips" object, keyed by clip name. Text that does not parse throws and
// fails the calling test.
json recipes() {
    std::ifstream in(TK_ASSETS_DIR "/sounds.json");
    return json::parse(in)["clips"];
}

// Every clip-valued field of every component, wherever it sits in lists and records.
class ClipCollector final : public engine::FieldVisitor {
public:
    // Filled with emplace, which keeps the first entry for a name. A clip used in many places is
    // thus reported at the place found first.
    std::map<std::string, std::string> clips;  // clip -> where it was first seen
    // Set by collect() before it reflects a component, because the visit calls receive only the
    // field and not its owner.
    std::string where;

    // An empty name means the field has no clip assigned, so it needs no recipe.
    void visit(std::string_view, engine::Clip& c) override {
        if (!c.empty()) clips.emplace(c.name, where);
    }
    // Hands the visitor itself to the list, so elements come back through the visit methods.
    // Together with visitRecord this reaches clips at any depth, such as a clip in a record in a
    // list.
    void visitList(std::string_view, engine::ListAccess& list) override {
        for (size_t i = 0; i < list.size(); ++i) list.element(i, *this);
    }
    void visitRecord(std::string_view, engine::RecordAccess& record) override { record.fields(*this); }
    // The remaining kinds of field cannot name a clip, so their overrides do nothing.
    void visit(std::string_view, bool&) override {}
    void visit(std::string_view, int&) override {}
    void visit(std::string_view, float&) override {}
    void visit(std::string_view, std::string&) override {}
    void visit(std::string_view, engine::Vec2&) override {}
    void visit(std::string_view, engine::Vec3&) override {}
    void visit(std::string_view, engine::Color&) override {}
    void visit(std::string_view, engine::Picture&) override {}
    void visit(std::string_view, engine::Template&) override {}
    void visitEnum(std::string_view, int&, const engine::EnumInfo&) override {}
    void visitRef(std::string_view, engine::RefBase&) override {}

    // Walks the object tree depth first, parents before children. It calls itself for children,
    // and `file` stays the same all the way down so the place reported is complete.
    void collect(const std::string& file, const engine::GameObject& object) {
        for (const auto& c : object.components()) {
            where = file + ": " + object.path() + " " + std::string(c->typeName());
            c->reflect(*this);
        }
        for (const auto& child : object.children()) collect(file, *child);
    }
};

// The clips named by every scene of the build list and every template, as the game loads them.
std::map<std::string, std::string> clipsOfTheGame() {
    // The services are declared before the engine that is given their addresses. Locals are
    // destroyed in reverse order, so they outlive it.
    engine::MemorySavedValues saved;
    engine::LocalAdverts adverts;
    engine::HeadlessDevice device;
    doubles::FakeAnalytics analytics;
    engine::Engine game(TK_ASSETS_DIR, {&saved, &adverts, &analytics, &device});
    engine::SceneLoader loader(TK_ASSETS_DIR);
    ClipCollector collector;
    for (const auto& scene : game.buildList())
        for (const auto& root : loader.loadScene(scene.file, scene.name, scene.number)) collector.collect(scene.file, *root);
    // Templates are scanned separately from the build list's scenes, so a clip named only in a
    // template is found too.
    for (const auto& f : fs::recursive_directory_iterator(TK_ASSETS_DIR "/templates")) {
        if (f.path().extension() != ".json") continue;
        // The loader is given a path relative to the assets folder, with forward slashes on every
        // platform.
        const std::string file = fs::relative(f.path(), TK_ASSETS_DIR).generic_string();
        collector.collect(file, loader.templateRoot(file));
    }
    return collector.clips;
}

// Root mean square as a share of full scale: a constant 16384 gives 0.5. Summing in double avoids
// integer overflow, and dividing by at least 1 makes an empty sound 0 rather than NaN.
double rms(const engine::Sound& s) {
    double sum = 0;
    for (int16_t v : s.samples) sum += double(v) * v;
    return std::sqrt(sum / static_cast<double>(std::max<size_t>(1, s.samples.size()))) / 32768;
}

// Largest absolute sample as a share of full scale. The samples are widened to int first, since
// 32768, the absolute value of -32768, does not fit in int16_t. An empty sound gives 0.
double peak(const engine::Sound& s) {
    int top = 0;
    for (int16_t v : s.samples) top = std::max(top, std::abs(static_cast<int>(v)));
    return top / 32768.0;
}

// Dividing the sample count by the rate treats the sound as a single channel.
double seconds(const engine::Sound& s) { return static_cast<double>(s.samples.size()) / s.rate; }

// How the sound's power spreads over eight octave bands (125 Hz to 16 kHz), as shares of 1.
std::array<double, 8> bands(const engine::Sound& s) {
    std::array<double, 8> power{};
    // The sound is analysed in blocks of 1024 samples and the powers are added up. A last, partial
    // block is left out, so a sound shorter than one block yields only zeros.
    const size_t frame = 1024;
    for (size_t b = 0; b < power.size(); ++b) {
        // The angle one sample advances at this band's frequency. Doubling from 125 Hz gives 250
        // for b = 1 and 16000 for b = 7, so the rate must be above 32000 for the top band to be
        // measurable.
        const double w = 2 * 3.14159265358979 * (125.0 * (1 << b)) / s.rate;
        for (size_t at = 0; at + frame <= s.samples.size(); at += frame) {
            double s1 = 0, s2 = 0;  // Goertzel
            for (size_t i = at; i < at + frame; ++i) {
                // The recurrence resonates at the probed frequency. Each step needs the two
                // previous results, which is why s2 takes the old s1 before s1 is overwritten.
                const double s0 = s.samples[i] / 32768.0 + 2 * std::cos(w) * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            // The squared magnitude for this block, taken from the last two states. Phase drops
            // out, so blocks add up without cancelling each other.
            power[b] += s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
        }
    }
    double total = 0;
    for (double p : power) total += p;
    // Turning powers into shares makes loudness irrelevant to the comparison. The small lower
    // bound keeps silence at all zeros instead of dividing by zero.
    for (double& p : power) p /= std::max(total, 1e-12);
    return power;
}

// Sum of the differences between two spreads. Equal spreads give 0, and two sounds with all their
// power in different bands give 2. Moving 15% of the power from one band to another gives 0.3.
double apart(const std::array<double, 8>& a, const std::array<double, 8>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
    return d;
}

class SoundBankTest : public ::testing::Test {
protected:
    // A fresh folder for each test, so no spoken clip is found already cached from another one.
    TempDir cache_;
    Messages messages_;
};

TEST_F(SoundBankTest, EveryClipTheScenesNameHasARecipe) {
    const auto clips = clipsOfTheGame();
    // Without this check, a scan that found nothing would leave the loop below empty and the test
    // would pass.
    ASSERT_TRUE(clips.contains("music")) << "the scan found no background music; it sees no clip fields";
    const json book = recipes();
    for (const auto& [clip, where] : clips) EXPECT_TRUE(book.contains(clip)) << clip << " (" << where << ") has no recipe";
}

TEST_F(SoundBankTest, SynthesisedClipsAreAudibleAndTellApart) {
    engine::SoundBank bank(TK_ASSETS_DIR, cache_.path(), messages_.sink());
    std::vector<std::pair<std::string, const engine::Sound*>> made;
    const json book = recipes();
    for (const auto& [clip, recipe] : book.items()) {
        // Spoken clips depend on espeak-ng being installed, so they have a test of their own.
        if (recipe.contains("say")) continue;
        ASSERT_TRUE(bank.sounds().contains(clip)) << clip;
        // Points into the bank's own map, so the bank has to outlive the list of made sounds.
        const engine::Sound* s = &bank.sounds().at(clip);
        EXPECT_GT(peak(*s), 0.1) << clip << " is too quiet to hear";
        EXPECT_LT(peak(*s), 1.0) << clip << " clips";
        made.emplace_back(clip, s);
    }
    for (size_t i = 0; i < made.size(); ++i)
        for (size_t j = i + 1; j < made.size(); ++j) {
            const auto& a = *made[i].second;
            const auto& b = *made[j].second;
            // Either difference is enough: lengths more than 10% of the longer one apart, or
            // clearly different spectra. Lengths of 0.50 s and 0.60 s pass at once, while 0.50 s
            // and 0.54 s differ by less than 0.054 s and need the bands to decide.
            EXPECT_TRUE(std::abs(seconds(a) - seconds(b)) > 0.1 * std::max(seconds(a), seconds(b)) ||
                        apart(bands(a), bands(b)) > 0.3)
                << made[i].first << " and " << made[j].first << " sound alike";
        }
    EXPECT_EQ(messages_.said, std::vector<std::string>{});
}

TEST_F(SoundBankTest, TheSameRecipesMakeTheSameSamplesEveryTime) {
    engine::SoundBank first(TK_ASSETS_DIR, cache_.path(), messages_.sink());
    TempDir otherCache;
    // The second bank gets its own cache folder, so it cannot match the first merely by reading
    // files that one stored. Noise recipes must come out identical as well.
    engine::SoundBank second(TK_ASSETS_DIR, otherCache.path(), messages_.sink());
    const json book = recipes();
    for (const auto& [clip, recipe] : book.items()) {
        if (!recipe.contains("say")) {
            EXPECT_EQ(first.sounds().at(clip).samples, second.sounds().at(clip).samples) << clip;
        }
    }
}

TEST_F(SoundBankTest, SpokenClipsAreWordsThatDiffer) {
    if (!espeakInstalled()) GTEST_SKIP() << "espeak-ng is not installed";
    engine::SoundBank bank(TK_ASSETS_DIR, cache_.path(), messages_.sink());
    std::vector<std::pair<std::string, const engine::Sound*>> spoken;
    const json book = recipes();
    for (const auto& [clip, recipe] : book.items()) {
        if (!recipe.contains("say")) continue;
        ASSERT_TRUE(bank.sounds().contains(clip)) << clip;
        const engine::Sound* s = &bank.sounds().at(clip);
        EXPECT_GT(seconds(*s), 0.4) << clip << ": too short for words";
        EXPECT_GT(rms(*s), 0.03) << clip;
        spoken.emplace_back(clip, s);
    }
    // With fewer than two spoken clips the loop below would have no pair to compare.
    ASSERT_GE(spoken.size(), 2u);
    for (size_t i = 0; i + 1 < spoken.size(); ++i)
        EXPECT_NE(spoken[i].second->samples, spoken[i + 1].second->samples) << spoken[i].first;
    EXPECT_EQ(messages_.said, std::vector<std::string>{});
}

// A bank over one recipe file of the test's own.
class OwnRecipes : public SoundBankTest {
protected:
    // The temporary stream closes at the end of the statement, so the text is fully on disk before
    // a bank reads it. Call this before bank().
    void write(const std::string& text) { std::ofstream(assets_.path() + "/sounds.json") << text; }
    // Builds a new bank on each call, which reads the recipes again but shares the cache folder
    // with earlier ones.
    engine::SoundBank bank() { return engine::SoundBank(assets_.path(), cache_.path(), messages_.sink()); }
    TempDir assets_;
    // Nothing is ever put in this folder. Used as PATH, it makes espeak-ng impossible to find even
    // where it is installed.
    TempDir emptyPath_;
};

TEST_F(OwnRecipes, WordsAreSpokenOnceAndThenComeFromTheCache) {
    if (!espeakInstalled()) GTEST_SKIP() << "espeak-ng is not installed";
    write(R"({"clips": {"hello": {"say": "Hello there!"}}})");
    // The samples are copied, because the temporary bank is gone at the end of this statement.
    const auto spoken = bank().sounds().at("hello").samples;
    // From here on no program can be started by name, so the second bank can get the words only
    // from the cache.
    ScopedEnv noPrograms("PATH", emptyPath_.path());
    EXPECT_EQ(bank().sounds().at("hello").samples, spoken);
    EXPECT_EQ(messages_.said, std::vector<std::string>{});
}

TEST_F(OwnRecipes, TheWordsReachEspeakAsTheyAreWithNoShellBetween) {
    if (!espeakInstalled()) GTEST_SKIP() << "espeak-ng is not installed";
    const std::string marker = cache_.path() + "/ran";
    // The text is chosen to show how it is passed on: a shell would run either touch and create
    // the marker, and the leading -x looks like a command-line option. It must still come out as
    // sound.
    write(json{{"clips", {{"sneaky", {{"say", "-x $(touch " + marker + "); touch " + marker}}}}}}.dump());
    EXPECT_FALSE(bank().sounds().at("sneaky").samples.empty());
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(messages_.said, std::vector<std::string>{});
}

TEST_F(OwnRecipes, WithoutEspeakSpokenClipsChimeAfterOneMessage) {
    // Two spoken clips show that the message comes once per bank and not once per clip. The
    // synthesised tick must be unaffected.
    write(R"({"clips": {"a": {"say": "Great!"}, "b": {"say": "Yummy!"},
              "tick": {"layers": [{"freq": 2000, "duration": 0.05}]}}})");
    ScopedEnv noPrograms("PATH", emptyPath_.path());
    engine::SoundBank b = bank();
    ASSERT_EQ(messages_.said.size(), 1u);
    EXPECT_NE(messages_.said[0].find("espeak-ng is not installed"), std::string::npos) << messages_.said[0];
    EXPECT_GT(peak(b.sounds().at("a")), 0.1);
    EXPECT_GT(peak(b.sounds().at("b")), 0.1);
    EXPECT_GT(peak(b.sounds().at("tick")), 0.1);
}

TEST_F(OwnRecipes, ALoopCarriesWhatRunsPastItsEndToItsStart) {
    // The layer lasts 1.5 s in a loop of 1 s, so its last half second is mixed into the first.
    write(R"({"clips": {"hum": {"loop": 1, "layers": [{"freq": 100, "duration": 1.5, "attack": 0, "release": 0}]}}})");
    engine::SoundBank b = bank();
    const engine::Sound& hum = b.sounds().at("hum");
    // Exactly one second at 44100 samples per second: the overrun must not lengthen the loop.
    ASSERT_EQ(hum.samples.size(), 44100u);
    // Two overlapping layers in the first half second, one in the rest: louder at the start.
    engine::Sound start{hum.rate, {hum.samples.begin(), hum.samples.begin() + 22050}};
    engine::Sound end{hum.rate, {hum.samples.begin() + 22050, hum.samples.end()}};
    // At 100 Hz one second is 100 whole cycles, so the wrapped part is in step with the start and
    // adds to it. The factor 1.2 asks only for a clear difference, not for a doubling.
    EXPECT_GT(rms(start), 1.2 * rms(end));
}

struct BadRecipe {
    const char* name;
    const char* clips;            // the "clips" object of the file
    const char* expected;         // the distinct part of the message
};
// GoogleTest finds this overload by argument type and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const BadRecipe& c, std::ostream* os) { *os << c.name; }

class BadRecipeTest : public OwnRecipes, public ::testing::WithParamInterface<BadRecipe> {};

TEST_P(BadRecipeTest, CostsOneMessageAndThatClipPlaysSilent) {
    // Puts the case's text in as the value of "bad" and closes both objects. The case "beep" gives
    // {"clips": {"good": ..., "bad": "beep"}}.
    write(std::string(R"({"clips": {"good": {"layers": [{"freq": 440, "duration": 0.1}]}, "bad": )") +
          GetParam().clips + "}}");
    engine::SoundBank b = bank();
    ASSERT_EQ(messages_.said.size(), 1u);
    EXPECT_NE(messages_.said[0].find(GetParam().expected), std::string::npos) << messages_.said[0];
    EXPECT_NE(messages_.said[0].find("\"bad\" plays silent"), std::string::npos) << messages_.said[0];
    // The bad clip keeps an entry with no samples, so looking it up still works and silence is
    // what plays.
    ASSERT_TRUE(b.sounds().contains("bad"));
    EXPECT_TRUE(b.sounds().at("bad").samples.empty());
    EXPECT_GT(peak(b.sounds().at("good")), 0.1);
}

// The expected texts start with the path to the faulty value, counting list items from 0: notes/1
// is "H2". In late_note both numbers are acceptable alone, but the second note starts at 59.99 s
// and ends at 60.49 s, past the limit.
const BadRecipe kBadRecipes[] = {
    {"unknown_wave", R"({"layers": [{"wave": "kazoo", "freq": 440, "duration": 0.1}]})",
     "/clips/bad/layers/0/wave: expected sine, triangle, square, saw, noise or crackle"},
    {"bad_note", R"({"layers": [{"notes": ["C5", "H2"], "duration": 0.1}]})",
     "/clips/bad/layers/0/notes/1: expected a frequency"},
    {"no_duration", R"({"layers": [{"freq": 440}]})", "/clips/bad/layers/0/duration: missing"},
    {"endless", R"({"layers": [{"freq": 440, "duration": 1e9}]})", "/clips/bad/layers/0/duration: expected a number from"},
    {"late_note", R"({"layers": [{"notes": ["C5", "D5"], "step": 59.99, "duration": 0.5}]})", "ends after 60 s"},
    {"no_layers", R"({"loop": 2})", "/clips/bad/layers: expected a list of layers"},
    {"words_not_text", R"({"say": 42})", "/clips/bad/say: expected the words to say"},
    {"not_a_recipe", R"("beep")", "/clips/bad: expected a recipe object"},
};

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Recipes, BadRecipeTest, ::testing::ValuesIn(kBadRecipes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OwnRecipes, AFileThatIsNotJsonCostsOneMessageAndTheGamePlaysSilent) {
    write(R"({"clips": {"tick": )");
    engine::SoundBank b = bank();
    ASSERT_EQ(messages_.said.size(), 1u);
    EXPECT_NE(messages_.said[0].find("sounds.json"), std::string::npos) << messages_.said[0];
    // When the file cannot be parsed, no clip gets an entry at all, unlike a single bad recipe,
    // which leaves an empty sound under its name.
    EXPECT_TRUE(b.sounds().empty());
}

}  // namespace
}  // namespace soundtest
