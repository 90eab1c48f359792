// One field declaration drives both the dump and the reading back: enums by
// value name, references by scene path, floats in their shortest form, lists of
// records.
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/JsonReader.h"
#include "platform/JsonWriter.h"
#include "tests/platform/EngineTestSupport.h"

namespace enginetest {

// Fills a component with values, lists, records and references, dumps it with JsonWriter and reads
// the dump into a second component with JsonReader. Writer and reader both go through the
// component's reflect(), so that one declaration decides what is written and what is read. The
// test reads in two passes, values first and then references, which a resolver looks up by scene
// path. The enums are also checked alone, for their names and numbers.
TK_ENUM(Taste, Sweet, Salty, Sour)
// Written a value a line, as long lists are.
TK_ENUM(Height,
        floor,
        eyeLevel,
        topShelf)

namespace {

using nlohmann::json;

// A record in a list needs no base class, only a reflect of the same form as a component's.
struct Jar {
    std::string label;
    int count = 0;
    float price = 0;
    Taste taste = Taste::Sweet;
    void reflect(engine::FieldVisitor& v) {
        TK_FIELD(v, label);
        TK_FIELD(v, count);
        TK_FIELD(v, price);
        TK_FIELD(v, taste);
    }
};

class Pantry : public engine::Component {
    TK_COMPONENT(Pantry)
public:
    Taste favourite = Taste::Sweet;
    float ratio = 0;
    bool open = false;
    engine::Vec3 spot;
    engine::Color tint;
    // The set-up leaves `nothing` unset, so the tests see an empty reference written as null and
    // read back as empty.
    engine::ObjectRef door, nothing;
    // A component is written as the path of its object alone, here "Sign", so on reading the type
    // of this field has to pick the Image from that object.
    engine::Ref<engine::Image> sign;
    std::vector<Jar> jars;
    std::vector<float> weights;
    std::vector<engine::ObjectRef> doors;

    void reflect(engine::FieldVisitor& v) override {
        TK_FIELD(v, favourite);
        TK_FIELD(v, ratio);
        TK_FIELD(v, open);
        TK_FIELD(v, spot);
        TK_FIELD(v, tint);
        TK_FIELD(v, door);
        TK_FIELD(v, nothing);
        TK_FIELD(v, sign);
        TK_FIELD(v, jars);
        TK_FIELD(v, weights);
        TK_FIELD(v, doors);
    }
};

class ReflectTest : public EngineTest {
protected:
    // gtest runs this once, before the first fixture is built, so Pantry is registered by the time
    // the members below add one.
    static void SetUpTestSuite() { engine::ComponentRegistry::add<Pantry>(); }
    engine::GameObject* shelf = world().createObject("Shelf");
    engine::GameObject* door = shelf->addChild(std::make_unique<engine::GameObject>("Door"));
    engine::GameObject* sign = world().createObject("Sign");
    // Members are initialised in the order they are declared, so shelf, door and sign must stay
    // above this one, which uses all three.
    Pantry* pantry = [this] {
        // The image has to be added before getComponent fetches it for p->sign below.
        sign->addComponent<engine::Image>();
        auto* p = world().createObject("Pantry")->addComponent<Pantry>();
        p->favourite = Taste::Salty;
        p->ratio = 0.1f;
        p->open = true;
        p->spot = {1.5f, -2, 0.3f};
        p->tint = {1, 0.5f, 0.2f, 1};
        p->door = door;
        p->sign = sign->getComponent<engine::Image>();
        p->jars = {{"jam", 3, 2.5f, Taste::Sweet}, {"pickles", 1, 0.3f, Taste::Sour}};
        p->weights = {0.1f, 0.7f, 12};
        p->doors = {door, shelf};
        return p;
    }();
};

TEST(EnumNamesTest, ComeFromTheOneListNumberedInOrder) {
    using Names = std::vector<std::pair<int, std::string_view>>;
    EXPECT_EQ(engine::EnumTraits<Taste>::info().values, (Names{{0, "Sweet"}, {1, "Salty"}, {2, "Sour"}}));
    const engine::EnumInfo& height = engine::EnumTraits<Height>::info();
    EXPECT_EQ(height.typeName, "Height");
    // Height is listed over several lines, and its names must come out without the line breaks and
    // spaces between them.
    EXPECT_EQ(height.values, (Names{{0, "floor"}, {1, "eyeLevel"}, {2, "topShelf"}}));
    EXPECT_EQ(*height.valueOf("topShelf"), static_cast<int>(Height::topShelf));
    EXPECT_EQ(engine::kindOf<Height>(), "a value of Height");
}

TEST_F(ReflectTest, DumpWritesValueNamesPathsAndShortFloats) {
    const json expected = json::parse(R"({
        "favourite": "Salty", "ratio": 0.1, "open": true, "spot": [1.5, -2, 0.3], "tint": [1, 0.5, 0.2, 1],
        "door": "Shelf/Door", "nothing": null, "sign": "Sign",
        "jars": [ {"label": "jam", "count": 3, "price": 2.5, "taste": "Sweet"},
                  {"label": "pickles", "count": 1, "price": 0.3, "taste": "Sour"} ],
        "weights": [0.1, 0.7, 12], "doors": ["Shelf/Door", "Shelf"] })");
    const json dumped = engine::JsonWriter::dump(*pantry);
    // Comparing the texts is stricter than comparing the values: json treats 12 and 12.0 as equal,
    // while their texts differ. Keys are sorted in both, so the order of the fields in reflect
    // plays no part.
    EXPECT_EQ(dumped.dump(), expected.dump());
}

TEST_F(ReflectTest, ReadingTheDumpBackGivesTheSameFields) {
    const json dumped = engine::JsonWriter::dump(*pantry);
    // The copy starts with the default values, so whatever matches later must have come from the
    // dump.
    auto* copy = world().createObject("Copy")->addComponent<Pantry>();
    auto fields = [&](engine::FieldVisitor& v) { copy->reflect(v); };
    engine::JsonReader values("dump", engine::JsonReader::Pass::Values);
    values.read(dumped, "", fields);
    engine::JsonReader references("dump", engine::JsonReader::Pass::References);
    // get<std::string> throws on a null, so this counts on the reader not asking for `nothing`.
    // The paths start at a root object, which is how world().find takes them.
    references.resolver = [&](const json& path, std::string&) { return world().find(path.get<std::string>()); };
    references.read(dumped, "", fields);

    EXPECT_EQ(engine::JsonWriter::dump(*copy), dumped);
    // Equal dumps only show equal paths; these checks show that the references lead to the very
    // same objects.
    EXPECT_EQ(copy->door.get(), door);
    EXPECT_EQ(copy->sign.get(), sign->getComponent<engine::Image>());
    EXPECT_FALSE(copy->nothing);
    EXPECT_EQ(copy->jars[1].taste, Taste::Sour);
    // An exact comparison holds because the shortest form of a float reads back as that same
    // float.
    EXPECT_EQ(copy->ratio, 0.1f);
}

}  // namespace
}  // namespace enginetest
