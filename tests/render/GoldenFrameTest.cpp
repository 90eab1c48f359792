// Golden frames: the BreakFast kitchen (scene 3) drawn headless at moments of
// tests/scripts/frames.json, compared with the PNGs in tests/golden within a
// small tolerance. TK_UPDATE_GOLDEN=1 writes the frames as the new goldens
// (look at them before committing). A frame that does not match is written
// to "tapkitchen-golden" in the temporary folder, to look at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Screenshot.h"
#include "platform/Renderer.h"
#include "render/Frames.h"

namespace tapkitchen {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Moment {
    const char* name;
    double at;  // seconds into the script
};
void PrintTo(const Moment& m, std::ostream* os) { *os << m.name << " at " << m.at << " s"; }

const Moment kMoments[] = {
    {"customers-waiting", 6.02},   // three customers at the counter, bubbles up
    {"cooking", 8.1},              // both toasters half way, the juice maker going
    {"delivery-in-flight", 10.46}, // toast on its way to the first customer
    {"coins", 10.8},               // the coins of the served customer fly out and to the counter
    {"burnt", 21.38},              // the second toast on fire, the burn hint shown
    {"celebration", 26.6},         // the popup grown in, party poppers and stars bursting
    {"level-complete", 27.76},     // the popup, its coins counted up after the celebration
};

const fs::path kGoldenDir = fs::path(TK_FIXTURES_DIR).parent_path() / "golden";
const fs::path kScript = fs::path(TK_FIXTURES_DIR).parent_path() / "scripts" / "frames.json";

json script() {
    std::ifstream in(kScript);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// The frames of one run of the script over `assets`, by moment name.
std::map<std::string, rendertest::Surface> capture(const std::string& assets, std::vector<Moment> moments, json& report) {
    std::vector<double> times;
    for (const Moment& m : moments) times.push_back(m.at);
    std::map<std::string, rendertest::Surface> frames;
    report = captureFrames(assets, script(), times, [&](size_t i, const engine::OffscreenFrame& f) {
        frames[moments[i].name] = rendertest::copyOf(f.surface());
    });
    return frames;
}

class GoldenFrames : public ::testing::TestWithParam<Moment> {
protected:
    static void SetUpTestSuite() {
        frames_ = capture(TK_ASSETS_DIR, {std::begin(kMoments), std::end(kMoments)}, report_);
    }
    static void TearDownTestSuite() { frames_.clear(); }

    static inline std::map<std::string, rendertest::Surface> frames_;
    static inline json report_;
};

TEST_P(GoldenFrames, MatchesItsGoldenPicture) {
    ASSERT_EQ(report_["ok"], true) << report_["errors"].dump();
    ASSERT_EQ(report_["timeouts"], json::array()) << "the script no longer plays as it did";
    const Moment& m = GetParam();
    const SDL_Surface* drawn = frames_.at(m.name).get();
    const fs::path golden = kGoldenDir / (std::string(m.name) + ".png");
    const char* update = std::getenv("TK_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        fs::create_directories(kGoldenDir);
        ASSERT_TRUE(rendertest::savePng(drawn, golden.string())) << IMG_GetError();
        GTEST_SKIP() << "wrote " << golden;
    }
    rendertest::Surface expected = rendertest::loadPng(golden.string());
    ASSERT_TRUE(expected) << "no golden " << golden << "; make it with TK_UPDATE_GOLDEN=1";
    rendertest::Difference d = rendertest::compare(drawn, expected.get());
    if (!d.small()) {
        fs::path look = fs::temp_directory_path() / "tapkitchen-golden";
        fs::create_directories(look);
        rendertest::savePng(drawn, (look / (std::string(m.name) + ".png")).string());
        ADD_FAILURE() << ::testing::PrintToString(d) << "; this run's frame is in " << look;
    }
}

INSTANTIATE_TEST_SUITE_P(BreakFast, GoldenFrames, ::testing::ValuesIn(kMoments), [](const auto& info) {
    std::string name = info.param.name;
    std::erase(name, '-');
    return name;
});

// A copy of the game's assets in a temporary folder, to change for one test.
struct AssetsCopy {
    fs::path dir;
    AssetsCopy() {
        dir = fs::temp_directory_path() / ("tapkitchen-assets-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(TK_ASSETS_DIR, dir, fs::copy_options::recursive);
    }
    ~AssetsCopy() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    json read(const std::string& file) const {
        std::ifstream in(dir / file);
        std::stringstream text;
        text << in.rdbuf();
        return json::parse(text.str());
    }
    void write(const std::string& file, const json& content) const { std::ofstream(dir / file) << content.dump(1); }
};

TEST(GoldenFrameGuard, AToasterMovedInTheSceneNoLongerMatches) {
    AssetsCopy assets;
    json scene = assets.read("scenes/BreakFast.json");
    bool moved = false;
    for (json& root : scene["objects"])
        if (root["name"] == "Kitchen")
            for (json& station : root["children"])
                if (station["name"] == "Toaster1") {
                    station["position"] = {-5.5, -2.0};
                    moved = true;
                }
    ASSERT_TRUE(moved) << "the kitchen has no Toaster1 any more";
    assets.write("scenes/BreakFast.json", scene);

    json report;
    auto frames = capture(assets.dir.string(), {{"cooking", 8.1}}, report);
    ASSERT_EQ(report["ok"], true) << report["errors"].dump();
    rendertest::Surface golden = rendertest::loadPng((kGoldenDir / "cooking.png").string());
    ASSERT_TRUE(golden);
    EXPECT_FALSE(rendertest::compare(frames.at("cooking").get(), golden.get()).small());
}

}  // namespace
}  // namespace tapkitchen
