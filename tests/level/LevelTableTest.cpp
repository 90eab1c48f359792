// The level table a designer writes, a line per level.
#include "level/LevelTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/SceneError.h"
#include "support/TempDir.h"

namespace tapkitchen {
namespace {

// Rows are given to LevelTable::parseRow as text, and the test reads back either the filled Levels
// or the fault message. Good rows are checked field by field, bad ones by the full wording of
// their fault. LevelTable::load is then run on a real file in a temporary folder, where a row's
// fault comes out as a SceneError that also says where the row stands.
TEST(LevelTable, ARowReadsAsTheLevelItWrites) {
    Levels l;
    std::string fault;
    ASSERT_TRUE(LevelTable::parseRow("OrderBased 83.5s 8 orders : jamBread+juice | bread", l, fault)) << fault;
    EXPECT_EQ(l.myType, LevelType::OrderBased);
    EXPECT_FLOAT_EQ(l.timeOfLevel, 83.5f);
    EXPECT_EQ(l.orderInLevel, 8);
    EXPECT_EQ(l.coinsInLevel, 0);
    ASSERT_EQ(l.myCustomers.size(), 2u);
    EXPECT_EQ(l.myCustomers[0].FirstType, OrderTpye::jamBread);
    EXPECT_EQ(l.myCustomers[0].SecondType, OrderTpye::juice);
    EXPECT_EQ(l.myCustomers[1].FirstType, OrderTpye::bread);
    EXPECT_EQ(l.myCustomers[1].SecondType, OrderTpye::None);

    // The same Levels is used again on purpose of the check below: the row has one customer, so
    // the two from the row before must be replaced, not added to, which would make three.
    ASSERT_TRUE(LevelTable::parseRow("TimeBased 120s 150 coins : cola", l, fault)) << fault;
    EXPECT_EQ(l.coinsInLevel, 150);
    EXPECT_EQ(l.myCustomers.size(), 1u);
}

struct Refused {
    const char* row;
    const char* fault;
};

class LevelTableRefuses : public ::testing::TestWithParam<Refused> {};

// The message is compared whole, so a change of wording in the parser has to be made in these rows
// too.
TEST_P(LevelTableRefuses, ARowWithAFault) {
    Levels l;
    std::string fault;
    EXPECT_FALSE(LevelTable::parseRow(GetParam().row, l, fault));
    EXPECT_EQ(fault, GetParam().fault);
}

// The rows differ from valid ones by one fault each. Names are matched by case ("Bread" is
// unknown), and an empty place between two bars still counts, so in "bread | | juice" the fault is
// customer 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, LevelTableRefuses,
    ::testing::Values(
        Refused{"CustomerBased 90s : bread | toast",
                "unknown order \"toast\" (an order name such as bread or jamBread+juice)"},
        Refused{"CustomerBased 90s : Bread", "unknown order \"Bread\" (an order name such as bread or jamBread+juice)"},
        Refused{"Customers 90s : bread", "unknown level type \"Customers\" (CustomerBased, OrderBased or TimeBased)"},
        Refused{"CustomerBased : bread", "no time limit in seconds after the type (such as 90s)"},
        Refused{"CustomerBased 90 : bread", "no time limit in seconds after the type (such as 90s)"},
        Refused{"CustomerBased -5s : bread", "no time limit in seconds after the type (such as 90s)"},
        Refused{"OrderBased 90s : bread", "OrderBased wants its target after the time, such as \"8 orders\""},
        Refused{"TimeBased 90s 8 orders : bread", "TimeBased wants its target after the time, such as \"8 coins\""},
        Refused{"OrderBased 90s 2.5 orders : bread", "the target \"2.5\" is no whole number above 0"},
        Refused{"CustomerBased 90s 3 orders : bread", "CustomerBased counts its customers and takes no target after the time"},
        Refused{"CustomerBased 90s :", "no customers after \" : \""},
        Refused{"CustomerBased 90s : bread | | juice", "customer 2 wants one order or two joined by +"},
        Refused{"CustomerBased 90s : bread+juice+cola", "customer 1 wants one order or two joined by +"},
        Refused{"CustomerBased 90s bread", "no \" : \" between the level and its customers"}));

// A table with a bad row loads as one message naming the file and the row; the rows
// are named by their numbers.
TEST(LevelTable, LoadNamesTheFileAndTheRowOfTheFirstFault) {
    TempDir dir("level-table");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // load() opens the file.
    std::ofstream(dir.path() / "t.json") << R"({"levels": ["CustomerBased 90s : bread", "CustomerBased 90s : brad"]})";
    try {
        LevelTable::load(dir.path().string(), "t.json");
        FAIL() << "a table with an unknown order loaded";
    } catch (const engine::SceneError& e) {
        // The path counts from 0 and the row from 1, so the second entry is both /levels/1 and row
        // 2.
        EXPECT_STREQ(e.what(), "t.json: /levels/1: row 2: unknown order \"brad\" (an order name such as bread or jamBread+juice)");
    }
    // Opening the file again empties it first, so the good table replaces the bad one.
    std::ofstream(dir.path() / "t.json") << R"({"levels": ["CustomerBased 90s : bread", "TimeBased 60s 9 coins : juice"]})";
    const std::vector<Levels> levels = LevelTable::load(dir.path().string(), "t.json");
    ASSERT_EQ(levels.size(), 2u);
    // The table gives no names; a level is called by its row number, counted from 1.
    EXPECT_EQ(levels[0].LevelName, "1");
    EXPECT_EQ(levels[1].LevelName, "2");
}

}  // namespace
}  // namespace tapkitchen
