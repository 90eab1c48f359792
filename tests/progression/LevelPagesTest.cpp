// The pages of the shipped BreakFast level selection: the screen opens on the
// page of the newest unlocked level, and the big arrows turn the pages.
#include "progression/LevelPages.h"

#include <algorithm>
#include <string>

#include "ProgressionScene.h"
#include "platform/GameObject.h"
#include "shell/RateUsScript.h"

namespace tapkitchen {
namespace {

// Loads the scene with chosen levels already stored as unlocked and reads back which page and
// arrows are shown. The saves must be written before load, since the screen picks its page as it
// opens. Both tests rest on pageOnScreen, which works out the page from the pages' own active
// flags. Ten levels share a page.
constexpr int kBreakFastLevels = 2;
constexpr int kPages = 5;

class LevelPagesTest : public ProgressionScene {
protected:
    LevelPagesTest() : ProgressionScene(TK_ASSETS_DIR) { RateUsScript::iterationCounter() = 2; }

    // Levels 1..newest won into.
    void unlockUpTo(int newest) {
        for (int n = 1; n <= newest; ++n) saved.write("Level" + std::to_string(n), 1);
    }
    bool shown(const std::string& path) { return world().find("Canvas/" + path)->activeSelf(); }
    // The one page on screen, 1-based; 0 when none or several are.
    int pageOnScreen() {
        int on = 0;
        // A second shown page turns on to -1, and it stays there because -1 counts as true: pages
        // 2 and 4 shown give 2, then -1, then the result 0.
        for (int p = 1; p <= kPages; ++p)
            if (shown("Levels/Page" + std::to_string(p))) on = on ? -1 : p;
        return on < 0 ? 0 : on;
    }
};

struct OpeningCase {
    const char* name;
    int newestUnlocked;
    int page;
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class OpeningPageTest : public LevelPagesTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningPageTest, ShowsTheNewestUnlockedLevel) {
    unlockUpTo(GetParam().newestUnlocked);
    load(kBreakFastLevels);
    EXPECT_EQ(pageOnScreen(), GetParam().page);
    EXPECT_EQ(shown("PreviousPage"), GetParam().page > 1);
    EXPECT_EQ(shown("NextPage"), GetParam().page < kPages);
    const std::string newest = "Levels/Page" + std::to_string(GetParam().page) + "/Level" +
                               std::to_string(std::max(GetParam().newestUnlocked, 1));
    // Level1 is expected even with nothing stored, hence the max. activeInHierarchy also needs the
    // page above the button to be active.
    EXPECT_TRUE(world().find("Canvas/" + newest)->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Progress, OpeningPageTest,
                         ::testing::Values(OpeningCase{"NothingUnlocked", 0, 1}, OpeningCase{"FirstRun", 1, 1},
                                           OpeningCase{"LastOfThePage", 10, 1}, OpeningCase{"FirstOfTheNext", 11, 2},
                                           OpeningCase{"Fortieth", 40, 4}, OpeningCase{"AllFifty", 50, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPagesTest, TheArrowsTurnThePagesWithAClickAndStopAtTheEnds) {
    for (const char* k : {"Level1", "Level1First", "Level1Second"}) saved.write(k, 1);
    load(kBreakFastLevels);
    // Drops what loading left in the journal, so that the clips counted below are only those of
    // the presses: four turns from page 1 to 5, four clicks.
    engine::Journal::clear();
    for (int p = 2; p <= kPages; ++p) {
        press("Canvas/NextPage");
        EXPECT_EQ(pageOnScreen(), p);
    }
    EXPECT_FALSE(shown("NextPage"));
    EXPECT_EQ(clipsHeard().size(), kPages - 1u);
    press("Canvas/PreviousPage");
    EXPECT_EQ(pageOnScreen(), kPages - 1);
    EXPECT_TRUE(shown("NextPage"));
}

}  // namespace
}  // namespace tapkitchen
