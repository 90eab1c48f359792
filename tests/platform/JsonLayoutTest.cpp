// The one layout of the data files: what fits on a line stays on it, keys keep their
// order, and numbers come out as the decimals a designer means.
#include "platform/JsonLayout.h"

#include <gtest/gtest.h>

namespace {

// Parses a JSON text, writes it with engine::JsonLayout and compares the result with the exact
// text expected, line breaks included. The result is then parsed and written once more to show
// that the layout is stable. The last test builds its document in code instead, round a text too
// long for a line.
struct Case {
    const char* name;
    const char* input;
    const char* written;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class JsonLayoutTest : public ::testing::TestWithParam<Case> {};

TEST_P(JsonLayoutTest, WritesTheOneLayout) {
    // ordered_json keeps keys as they were read; plain nlohmann::json would sort them and put
    // "active" before "name".
    const std::string written = engine::JsonLayout::write(nlohmann::ordered_json::parse(GetParam().input));
    EXPECT_EQ(written, GetParam().written);
    // Writing what it wrote changes nothing.
    EXPECT_EQ(engine::JsonLayout::write(nlohmann::ordered_json::parse(written)), written);
}

// Longer than the longest line the table expects, which is 114 characters with its indent.
const std::string kLongText(130, 'a');

// In the case about noise, 2.0 keeps its decimal point and 3 gets none: only the stray digits go,
// not the difference between a decimal and a whole number.
const Case kCases[] = {
    {"ShortOnOneLineKeysInFileOrder", R"({ "name" : "Plank",
        "position": [ -8.55,1.45 ], "active":false })",
     "{\"name\": \"Plank\", \"position\": [-8.55, 1.45], \"active\": false}\n"},
    {"NoiseBecomesTheMeantDecimal", R"({"position": [-1.4000000000000001, 0.8699999999999998, 2.0, 3]})",
     "{\"position\": [-1.4, 0.87, 2.0, 3]}\n"},
    {"EmptyListsAndTextsOutsideAscii", R"({"children": [], "set": {}, "text": "Crêpe ✨"})",
     "{\"children\": [], \"set\": {}, \"text\": \"Crêpe ✨\"}\n"},
    {"TooLongBreaksIntoAMemberALineAndEachMemberFitsItsOwnLine",
     R"({"name": "Sign", "components": [{"type": "Label", "text": "Soup of the day, with bread and a little butter on the side"},
        {"type": "Image", "picture": "emoji:1F35C", "size": [1.2, 1.2], "color": [1, 1, 1, 1], "raycastTarget": false}]})",
     "{\n"
     "  \"name\": \"Sign\",\n"
     "  \"components\": [\n"
     "    {\"type\": \"Label\", \"text\": \"Soup of the day, with bread and a little butter on the side\"},\n"
     "    {\"type\": \"Image\", \"picture\": \"emoji:1F35C\", \"size\": [1.2, 1.2], \"color\": [1, 1, 1, 1], \"raycastTarget\": false}\n"
     "  ]\n"
     "}\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, JsonLayoutTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonLayoutTest, AValueTooLongForAnyLineStaysWholeOnItsOwn) {
    // The long text forces the object to break, yet a text cannot be split, so its line runs over
    // the width and the short member follows on its own line.
    const nlohmann::ordered_json doc = {{"comment", kLongText}, {"n", 1}};
    EXPECT_EQ(engine::JsonLayout::write(doc), "{\n  \"comment\": \"" + kLongText + "\",\n  \"n\": 1\n}\n");
}

}  // namespace
