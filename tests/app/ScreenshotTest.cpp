// `tapkitchen screenshot` through the real program: the frame of a scripted
// moment, a scene started with the defaults, and one clear message for input
// it cannot use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunScript.h"
#include "render/Frames.h"

namespace tapkitchen {
namespace {

namespace fs = std::filesystem;

const fs::path kTests = fs::path(TK_FIXTURES_DIR).parent_path();

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tapkitchen-shot-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs `tapkitchen screenshot ARGS -o OUT`; the exit status, and what it said.
    int shoot(const std::string& args, std::string& said) const {
        const ProgramRun run = runProgram("screenshot " + args + " -o '" + out().string() + "' 2>&1");
        said += run.out;
        return run.status;
    }
    fs::path out() const { return dir_ / "shot.png"; }
    fs::path file(const std::string& name, const std::string& content) const {
        std::ofstream(dir_ / name) << content;
        return dir_ / name;
    }

    fs::path dir_;
};

TEST_F(ScreenshotTest, AScriptedMomentGivesTheFrameTheGoldenTestSees) {
    std::string said;
    ASSERT_EQ(shoot("--scene 3 --script '" + (kTests / "scripts" / "frames.json").string() + "' --at 8.1", said), 0) << said;
    rendertest::Surface shot = rendertest::loadPng(out().string());
    rendertest::Surface golden = rendertest::loadPng((kTests / "golden" / "cooking.png").string());
    ASSERT_TRUE(shot && golden);
    rendertest::Difference d = rendertest::compare(shot.get(), golden.get());
    EXPECT_TRUE(d.small()) << ::testing::PrintToString(d);
}

TEST_F(ScreenshotTest, WithoutAScriptTheSceneStartsWithTheDefaults) {
    std::string said;
    ASSERT_EQ(shoot("--scene 0 --at 0.5", said), 0) << said;
    rendertest::Surface shot = rendertest::loadPng(out().string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    // The main menu's green Play button, below the middle.
    rendertest::Rgb play = rendertest::pixel(shot.get(), 560, 400);
    EXPECT_GT(play.g, play.r + 60) << ::testing::PrintToString(play);
    EXPECT_GT(play.g, play.b + 60);
}

TEST_F(ScreenshotTest, AWindowShapeWithTheBannerShowsItInItsStripBelowTheGame) {
    // In a 4:3 window the game is letterboxed; the banner sits at the bottom, in the middle.
    const rendertest::Rgb paper{245, 245, 250};
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "with the banner" : "without");
        std::string said;
        ASSERT_EQ(shoot(std::string("--scene 0 --at 0.5 --size 1024x768") + (banner ? " --banner" : ""), said), 0) << said;
        rendertest::Surface shot = rendertest::loadPng(out().string());
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->w, 1024);
        EXPECT_EQ(shot->h, 768);
        // Between the banner's "Advert" mark and its words.
        EXPECT_EQ(rendertest::near(rendertest::pixel(shot.get(), 330, 740), paper), banner)
            << ::testing::PrintToString(rendertest::pixel(shot.get(), 330, 740));
    }
}

struct BadShot {
    const char* name;
    std::string args;     // "SCRIPT" stands for the script file written from `script`
    std::string script;
    std::string message;  // part of what it says
};
void PrintTo(const BadShot& b, std::ostream* os) { *os << b.name; }

// For the shell; "'" + path + "'" trips a false -Wrestrict warning in g++ 12 at -O2.
std::string quoted(const std::string& path) {
    std::string q(1, '\'');
    q.append(path).push_back('\'');
    return q;
}

class BadScreenshotTest : public ScreenshotTest, public ::testing::WithParamInterface<BadShot> {};

TEST_P(BadScreenshotTest, SaysWhatIsWrongOnceAndWritesNoPicture) {
    const BadShot& b = GetParam();
    std::string args = b.args;
    if (size_t at = args.find("SCRIPT"); at != std::string::npos)
        args.replace(at, 6, quoted(file("script.json", b.script).string()));
    std::string said;
    EXPECT_EQ(shoot(args, said), 1);
    EXPECT_NE(said.find(b.message), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
    EXPECT_FALSE(fs::exists(out()));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadScreenshotTest,
    ::testing::Values(
        BadShot{"MissingScript", "--scene 3 --script /nowhere/frames.json --at 1", "", "cannot read the script"},
        BadShot{"ScriptNotJson", "--scene 3 --script SCRIPT --at 1", "{ \"steps\": [", "is not a JSON object"},
        BadShot{"StepThatCannotRun", "--scene 3 --script SCRIPT --at 5", R"({"steps": [{"tap": "Kitchen/Nowhere"}]})",
                "no object at the path \"Kitchen/Nowhere\""},
        BadShot{"NoSuchScene", "--scene 42 --at 1", "", "there is no scene number 42"},
        BadShot{"MomentBeforeTheStart", "--scene 3 --at -1", "", "--at takes the seconds into the run"},
        BadShot{"SizeWithoutItsHeight", "--scene 3 --at 1 --size 1280", "", "--size takes the window's width and height"},
        BadShot{"SizeTooSmall", "--scene 3 --at 1 --size 8x8", "", "--size takes the window's width and height"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
