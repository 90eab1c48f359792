// Level buttons laid out from a level table: page after page, named by the level
// keys, each promising its level's target.
#include "progression/LevelButtonLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelTable.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "progression/LevelPages.h"
#include "progression/LockingLevel.h"
#include "support/GameFixture.h"

namespace tapkitchen {
namespace {

// Checks how a level table becomes buttons, first as plain data and then in a loaded scene. The
// first two tests call LevelButtonLayout::places directly; the LaidOutPages tests load scene 17
// over a fixture folder of their own, read the pages, dots and buttons from the object tree, and
// turn the pages by pressing the arrows. In both settings seven levels at three to a page give two
// full pages and a third with one button.
TEST(LevelButtonLayout, SevenLevelsOnPagesOfThree) {
    const char* rows[] = {
        "CustomerBased 90s : bread | bread",      "OrderBased 100s 4 orders : bread",
        "TimeBased 120s 150 coins : juice",       "CustomerBased 90s : bread | juice | cola",
        "OrderBased 100s 12 orders : bread+juice", "CustomerBased 60s : bread",
        "TimeBased 200s 300 coins : cola | juice",
    };
    std::vector<Levels> table;
    for (const char* row : rows) {
        Levels l;
        std::string fault;
        ASSERT_TRUE(LevelTable::parseRow(row, l, fault)) << fault;
        table.push_back(l);
    }
    const std::vector<engine::Vec2> slots{{-2, 1}, {0, 1}, {2, 1}};
    // Restaurant 7's prefix "Mode1" shares its keys with restaurant 2's.
    const std::vector<LevelButtonLayout::Place> places = LevelButtonLayout::places(7, table, slots);

    struct Expected {
        int page;
        float x;
        const char* name;
        int target, value;
    };
    // Index 4 shows the rule: 4 / 3 puts it on page 1, 4 % 3 in the middle slot, and its name is
    // the prefix Mode1 followed by 5. The value depends on the target: the number of customers for
    // 0, of orders for 1, of coins for 2. So the first row's two customers give 2, and its 90 s
    // play no part.
    const Expected expected[] = {{0, -2, "Mode11", 0, 2}, {0, 0, "Mode12", 1, 4},  {0, 2, "Mode13", 2, 150},
                                 {1, -2, "Mode14", 0, 3}, {1, 0, "Mode15", 1, 12}, {1, 2, "Mode16", 0, 1},
                                 {2, -2, "Mode17", 2, 300}};
    // Ends the test on a wrong count, since the loop below indexes expected by the size of places.
    ASSERT_EQ(places.size(), std::size(expected));
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(places[i].page, expected[i].page);
        EXPECT_EQ(places[i].position.x, expected[i].x);
        EXPECT_EQ(places[i].position.y, 1);
        EXPECT_EQ(places[i].name, expected[i].name);
        EXPECT_EQ(places[i].number, static_cast<int32_t>(i));
        EXPECT_EQ(places[i].target, expected[i].target);
        EXPECT_EQ(places[i].value, expected[i].value);
    }
}

TEST(LevelButtonLayout, NoSlotsLayNoButtons) {
    // Three levels with nowhere to stand must give an empty list.
    EXPECT_TRUE(LevelButtonLayout::places(1, std::vector<Levels>(3), {}).empty());
}

// The BBQ level selection over a table of seven levels, three to a page.
class LaidOutPages : public GameFixture<> {
protected:
    LaidOutPages() : GameFixture(TK_FIXTURES_DIR "/layout") {
        load(17);
        frames(1);
    }
    engine::GameObject& levels() { return *world().find("Canvas/Levels"); }
};

TEST_F(LaidOutPages, AsManyPagesAsTheTableFillsEachWithARowOfDotsMarkingItAndItsButtons) {
    const auto& pages = levels().getComponent<LevelPages>()->pages;
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<std::vector<std::string>> buttons{{"Age1", "Age2", "Age3"}, {"Age4", "Age5", "Age6"}, {"Age7"}};
    const char* tiles[] = {"emoji:1F7E7", "emoji:1F7E9", "emoji:1F7E7"};  // two tiles, over again
    for (size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        engine::GameObject& page = *pages[p].get();
        EXPECT_EQ(page.path(), "Canvas/Levels/Page" + std::to_string(p + 1));
        EXPECT_EQ(page.activeSelf(), p == 0);  // the first page holds the level to play
        engine::GameObject* dots = page.find("Dots");
        ASSERT_NE(dots, nullptr);
        EXPECT_EQ(dots->localPosition, (engine::Vec3{0, -3, 0}));
        ASSERT_EQ(dots->children().size(), 3u);
        for (size_t d = 0; d < 3; ++d) {
            const auto& dot = *dots->children()[d];
            EXPECT_EQ(dot.name(), "Dot" + std::to_string(d + 1));
            // The row is centred on the page: x is -0.5, 0 and 0.5.
            EXPECT_FLOAT_EQ(dot.localPosition.x, (static_cast<float>(d) - 1) * 0.5f);
            const auto* image = dot.getComponent<engine::Image>();
            // The dot whose index equals the page's is the larger red one; the others are smaller
            // and white.
            EXPECT_EQ(image->size, d == p ? (engine::Vec2{0.4f, 0.4f}) : (engine::Vec2{0.3f, 0.3f}));
            EXPECT_EQ(image->color, d == p ? (engine::Color{1, 0, 0, 1}) : (engine::Color{1, 1, 1, 1}));
        }
        std::vector<std::string> names;
        // The page also holds its Dots object, so a child counts as a button only when it has a
        // LockingLevel.
        for (const auto& child : page.children())
            if (child->getComponent<LockingLevel>()) {
                names.push_back(child->name());
                EXPECT_EQ(child->getComponent<engine::Image>()->picture.name, tiles[p]);
            }
        EXPECT_EQ(names, buttons[p]);
    }
    const auto* fifth = world().find("Canvas/Levels/Page2/Age5")->getComponent<LockingLevel>();
    // MyNumber counts from zero, while the object's name and the number on its label count from
    // one.
    EXPECT_EQ(fifth->MyNumber, 4);
    EXPECT_EQ(fifth->MyTarget, static_cast<int32_t>(LevelType::OrderBased));
    EXPECT_EQ(fifth->MyValue, 12);
    EXPECT_EQ(world().find("Canvas/Levels/Page3/Age7/Number")->getComponent<engine::Label>()->text, "7");
}

// Three pages need two presses of Next to reach the last, where that arrow hides itself; Previous
// must still work from there.
TEST_F(LaidOutPages, TheArrowsTurnTheLaidOutPages) {
    press("Canvas/Next");
    press("Canvas/Next");
    EXPECT_TRUE(world().find("Canvas/Levels/Page3")->activeSelf());
    EXPECT_FALSE(world().find("Canvas/Levels/Page1")->activeSelf());
    EXPECT_FALSE(world().find("Canvas/Next")->activeSelf());  // the last page
    press("Canvas/Previous");
    EXPECT_TRUE(world().find("Canvas/Levels/Page2")->activeSelf());
}

}  // namespace
}  // namespace tapkitchen
