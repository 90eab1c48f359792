// Level buttons laid out from a level table: page after page, named by the level
// keys, each promising its level's target.
#include "progression/LevelButtonLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelTable.h"

namespace tapkitchen {
namespace {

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
    const Expected expected[] = {{0, -2, "Mode11", 0, 2}, {0, 0, "Mode12", 1, 4},  {0, 2, "Mode13", 2, 150},
                                 {1, -2, "Mode14", 0, 3}, {1, 0, "Mode15", 1, 12}, {1, 2, "Mode16", 0, 1},
                                 {2, -2, "Mode17", 2, 300}};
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
    EXPECT_TRUE(LevelButtonLayout::places(1, std::vector<Levels>(3), {}).empty());
}

}  // namespace
}  // namespace tapkitchen
