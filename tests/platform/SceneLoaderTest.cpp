// Bad scene files are refused with one message naming the file, the JSON pointer
// and what was expected, both by the loader and by `tapkitchen validate`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/SceneError.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "support/RunCommand.h"

namespace enginetest {
namespace {

// Loads scene files with engine::SceneLoader and also hands them to the validator program, then
// checks what comes back. The two tables of bad files are used both ways: one helper catches the
// loader's SceneError, the other reads the lines the program prints. The remaining tests load good
// scenes and look into the objects, to see that placed copies, repeated loads and files written
// again do not mix. Files that get rewritten live in temporary folders, and the fixtures are only
// read.
struct BadFile {
    const char* file;  // under tests/fixtures/bad
    const char* pointer;
    const char* expected;  // the distinct part of the message
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.file; }

// Loads `file` from `assets` and checks the one message it is refused with.
void expectRefused(const std::string& assets, const std::string& file, const BadFile& c) {
    engine::World world;  // the loader's objects belong to a run
    engine::SceneLoader loader(assets);
    try {
        loader.loadScene(file, "Menu", 3);
        // Reached only if nothing was thrown; without it a bad file that loads would pass with no
        // check made.
        FAIL() << file << " loaded";
    } catch (const engine::SceneError& e) {
        const std::string message = e.what();
        EXPECT_EQ(e.file, file);
        EXPECT_EQ(e.pointer, c.pointer);
        const std::string shownPointer = *c.pointer ? c.pointer : "/";  // the whole document
        // rfind from position 0 can only match at the start, so the message must open with, for
        // example, "bad/unknown_field.json: /objects/0/components/0/colour: ".
        EXPECT_EQ(message.rfind(file + ": " + shownPointer + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        // The validator tests count on one line for each refused file, so a message must not hold
        // a line break.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

class BadSceneTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadSceneTest, IsRefusedWithOneMessageNamingFilePointerAndWhatWasExpected) {
    // The loader gets the path relative to its assets folder, and that same relative path is what
    // the error must name.
    expectRefused(TK_FIXTURES_DIR, std::string("bad/") + GetParam().file, GetParam());
}

// The pointer mostly ends at the field at fault, but for an unknown operation it ends at the
// component and the text goes on with onClick/0. The nested cases sit in a child and in the second
// onClick entry, so they show that indexes are carried down through both lists.
const BadFile kBadFiles[] = {
    {"malformed.json", "", "not valid JSON at line 3, column 32"},
    {"unknown_component.json", "/objects/0/components/0/type", "unknown component \"Sprite\" (did you mean SpriteRenderer?)"},
    {"unknown_field.json", "/objects/0/components/0/colour", "unknown field \"colour\"; expected one of picture, color, size"},
    {"wrong_type.json", "/objects/0/components/0/raycastTarget", "expected true or false, found \"yes\""},
    {"out_of_range.json", "/objects/0/components/0/sortingOrder", "the number 1e+300 is out of range"},
    {"dangling_reference.json", "/objects/1/components/1/onClick/0/target", "nothing at the path \"Kitchen/Nowhere\""},
    {"other_scene_reference.json", "/objects/1/components/1/onClick/0/target",
     "refers to an object of scene \"Other\"; an object can only refer to objects of its own scene"},
    {"unknown_operation.json", "/objects/1/components/1", "onClick/0: ParticleEffect has no operation \"Explode\" (it has Play)"},
    {"nested_unknown_field.json", "/objects/1/children/0/components/1/onClick/1/cal",
     "unknown field \"cal\"; expected one of target, call"},
    {"nested_wrong_type.json", "/objects/1/children/0/components/1/onClick/1/call", "expected a text, found 5"},
};

// A gtest name cannot hold a dot, so the ending is cut off; "wrong_type.json" becomes "wrongtype".
// The names must stay unique after this.
INSTANTIATE_TEST_SUITE_P(Files, BadSceneTest, ::testing::ValuesIn(kBadFiles), [](const auto& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::erase(name, '_');
    return name;
});

// A placed template whose "set" names what the template does not have, or a value
// of the wrong kind: the message names the copy, the template and the key.
class BadSetTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadSetTest, IsRefusedWithOneMessageNamingTheCopyTheTemplateAndTheKey) {
    // The assets folder is engine here, since the files place templates/Sign.json, a path counted
    // from that folder.
    expectRefused(TK_FIXTURES_DIR "/engine", std::string("overrides/") + GetParam().file, GetParam());
}

// JSON pointers write a slash inside a key as ~1, so Board~1Title~1Label.text is the single key
// "Board/Title/Label.text": the text of the Label on the template's object Board/Title. Without a
// child's name between, as in "Board/Label.text", the component is looked for on Board itself,
// which has none.
const BadFile kBadSets[] = {
    {"unknown_component.json", "/objects/0/children/0/set/Board~1Label.text",
     "Shelf/Cake (a copy of templates/Sign.json): Shelf/Cake/Board has no Label component (it has none)"},
    {"unknown_field.json", "/objects/0/children/0/set/Board~1Title~1Label.txt",
     "Shelf/Cake (a copy of templates/Sign.json): Label.txt: unknown field \"txt\"; expected one of text, fontSize, color, "
     "align, maxWidth"},
    {"unknown_child.json", "/objects/0/children/0/set/Board~1Subtitle~1Label.text",
     "Shelf/Cake (a copy of templates/Sign.json): the template has no object \"Board/Subtitle\""},
    {"wrong_kind.json", "/objects/0/children/0/set/Board~1Title~1Label.text",
     "Shelf/Cake (a copy of templates/Sign.json): Label.text: expected a text, found 7"},
    {"no_field.json", "/objects/0/children/0/set/Board~1Title",
     "expected \"Component.field\", \"Child/Path/Component.field\" or \"Child/Path/active\" (or position, rotation, "
     "scale), found \"Board/Title\""},
    {"object_property.json", "/objects/0/children/0/set/Board~1Title~1position",
     "Shelf/Cake (a copy of templates/Sign.json): Board/Title/position: expected [x, y] or [x, y, z], found \"up\""},
};

// Some file names, such as unknown_field.json, occur in both tables; the cases do not clash
// because they belong to different suites.
INSTANTIATE_TEST_SUITE_P(Files, BadSetTest, ::testing::ValuesIn(kBadSets), [](const auto& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::erase(name, '_');
    return name;
});

TEST(SceneLoaderTest, APlacementSetsFieldsOfTheCopyAndOfItsChildrenWithPathsOfTheSceneAndLeavesTheTemplateAsItIs) {
    engine::World world;
    engine::SceneLoader loader(TK_FIXTURES_DIR "/engine");
    auto roots = loader.loadScene("overrides/Signs.json", "Signs", -1);
    // An ASSERT, because the lines below index the roots. Root 0 still shows the template's
    // values, root 1 is what Cake's button points at, and root 2 holds the copies Cake and Tart.
    ASSERT_EQ(roots.size(), 3u);
    engine::GameObject* cake = roots[2]->find("Cake");
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->getComponent<engine::Image>()->size, (engine::Vec2{4, 3}));
    EXPECT_EQ(cake->localPosition, (engine::Vec3{0, 2, 0}));
    const auto* title = cake->find("Board/Title")->getComponent<engine::Label>();
    EXPECT_EQ(title->text, "Cake");
    EXPECT_EQ(title->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(title->fontSize, 20);  // what the key does not name stays as the template has it
    EXPECT_EQ(cake->find("Board/Title")->localPosition, (engine::Vec3{1, -2, 0}));
    // Switching a child off is a setting of one copy: the same child under root 0 stays on.
    EXPECT_FALSE(cake->find("Board")->activeSelf());
    EXPECT_TRUE(roots[0]->find("Board")->activeSelf());
    const auto* tart = roots[2]->find("Tart/Board/Title")->getComponent<engine::Label>();
    EXPECT_EQ(tart->text, "Tart");
    // Tart comes out with font size 30 where Cake has 20, so the settings of one copy do not reach
    // its neighbour.
    EXPECT_EQ(tart->fontSize, 30);
    const auto& onClick = cake->getComponent<engine::Button>()->onClick;
    ASSERT_EQ(onClick.size(), 1u);
    EXPECT_EQ(onClick[0].target.id(), roots[1]->id());  // a path of the scene, not of the template
    // Cake has gained a click entry, while root 0 still has none.
    EXPECT_TRUE(roots[0]->getComponent<engine::Button>()->onClick.empty());
    const auto* plain = roots[0]->find("Board/Title")->getComponent<engine::Label>();
    EXPECT_EQ(plain->text, "Soup");
    EXPECT_EQ(roots[0]->getComponent<engine::Image>()->size, (engine::Vec2{2, 1}));
    // Asked for after the scene was built, the template itself must still say "Soup", so the
    // settings went to the copies alone.
    EXPECT_EQ(loader.templateRoot("templates/Sign.json").find("Board/Title")->getComponent<engine::Label>()->text, "Soup");
}

TEST(SceneLoaderTest, AGoodFileLoads) {
    engine::World world;
    engine::SceneLoader loader(TK_FIXTURES_DIR "/engine");
    auto roots = loader.loadScene("scenes/Menu.json", "Menu", 3);
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_EQ(roots[3]->name(), "Back");
    // find on an object takes a path below it, without its own name; from the world the same icon
    // is "Back/Play/Icon".
    EXPECT_NE(roots[3]->find("Play/Icon"), nullptr);
}

// The validator program's lines about one file, and how it exited.
struct Validation {
    int status;
    std::vector<std::string> lines;
};

Validation validate(const std::string& file) {
    // The single quotes let the shell take paths with spaces, so a path must not hold a single
    // quote itself. 2>&1 joins the error stream to the output, so `lines` has what the program
    // wrote to either.
    const tapkitchen::ProgramRun run = tapkitchen::runCommand(std::string("'") + TK_TAPKITCHEN_BIN + "' --assets '" +
                                                              TK_FIXTURES_DIR "/engine' validate '" + file + "' 2>&1");
    Validation v{run.status, {}};
    std::istringstream said(run.out);
    // getline gives no extra empty line after a closing line break, so "ok\n" counts as one line.
    for (std::string line; std::getline(said, line);) v.lines.push_back(line);
    return v;
}

// Checks the file name and the distinct part of the message, but not the pointer, which
// expectRefused compares for the same tables.
void expectRefusedInOneLine(const std::string& path, const BadFile& c) {
    const Validation run = validate(path);
    EXPECT_NE(run.status, 0);
    // An ASSERT, because lines[0] is read next and would not exist if the program had said
    // nothing.
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_NE(run.lines[0].find(c.file), std::string::npos) << run.lines[0];
    EXPECT_NE(run.lines[0].find(c.expected), std::string::npos) << run.lines[0];
}

TEST_P(BadSceneTest, IsRefusedByTheValidatorProgramInOneLine) {
    // The program runs with engine as its assets folder and these files lie outside it, so it is
    // given the full path.
    expectRefusedInOneLine(std::string(TK_FIXTURES_DIR "/bad/") + GetParam().file, GetParam());
}

TEST_P(BadSetTest, IsRefusedByTheValidatorProgramInOneLine) {
    expectRefusedInOneLine(std::string(TK_FIXTURES_DIR "/engine/overrides/") + GetParam().file, GetParam());
}

// Parsed files are shared by every loader of the process; a file written again
// (shorter, or as long) is read anew.
TEST(SceneLoaderTest, AFileWrittenAgainIsReadAnewByTheNextLoader) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tk_reload_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    auto write = [&](const std::string& name) {
        // The stream is a temporary, so the file is written out and closed when this statement
        // ends, before a loader opens it.
        std::ofstream(dir / "scenes/Shop.json") << R"({"objects": [{"name": ")" << name << R"("}]})";
    };
    // Each call makes a new loader, so an old name could only come from something the loaders
    // share.
    auto firstName = [&] {
        engine::World world;
        engine::SceneLoader loader(dir.string());
        return loader.loadScene("scenes/Shop.json", "Shop", -1).front()->name();
    };
    write("Cake");
    EXPECT_EQ(firstName(), "Cake");
    write("Pie");  // shorter
    EXPECT_EQ(firstName(), "Pie");
    write("Tea");  // as long
    // "Tea" is as long as "Pie", so the size cannot show the change, and two quick writes may get
    // the same file time. Setting the time an hour ahead makes the difference certain.
    std::filesystem::last_write_time(dir / "scenes/Shop.json", std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_EQ(firstName(), "Tea");
    // The checks above are EXPECTs, so the folder is removed even when one of them fails.
    std::filesystem::remove_all(dir);
}

// Every load of a scene after the first is a copy of its first build: it holds what
// the file says, whatever the last run did to its objects, and its references point
// into itself.
TEST(SceneLoaderTest, ASceneLoadedAgainIsAFreshCopyOfItsFile) {
    engine::World world;
    engine::SceneLoader loader(TK_FIXTURES_DIR "/engine");
    auto first = loader.loadScene("overrides/Signs.json", "Signs", -1);
    // Both changes are made to the first load before the second one; had they reached what the
    // loader copies from, the checks below would find "Eaten" and (7, 7, 0).
    first[2]->find("Cake/Board/Title")->getComponent<engine::Label>()->text = "Eaten";
    first[2]->find("Cake")->localPosition = {7, 7, 0};
    auto second = loader.loadScene("overrides/Signs.json", "Signs", -1);
    ASSERT_EQ(second.size(), 3u);
    // `first` is still alive here, so the two addresses can only differ if the objects do; a freed
    // object could have passed its address on.
    EXPECT_NE(second[2].get(), first[2].get());
    EXPECT_EQ(second[2]->find("Cake/Board/Title")->getComponent<engine::Label>()->text, "Cake");
    EXPECT_EQ(second[2]->find("Cake")->localPosition, (engine::Vec3{0, 2, 0}));
    const auto& onClick = second[2]->find("Cake")->getComponent<engine::Button>()->onClick;
    ASSERT_EQ(onClick.size(), 1u);
    // A reference copied over unchanged would still carry the id of first[1].
    EXPECT_EQ(onClick[0].target.id(), second[1]->id());
}

TEST(SceneLoaderTest, AFileWrittenAgainIsReadAnewByTheSameLoader) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tk_reread_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    engine::World world;
    // One loader serves both loads, so whatever it keeps from the first build has to give way once
    // the file has changed.
    engine::SceneLoader loader(dir.string());
    std::ofstream(dir / "scenes/Shop.json") << R"({"objects": [{"name": "Cake"}]})";
    EXPECT_EQ(loader.loadScene("scenes/Shop.json", "Shop", -1).front()->name(), "Cake");
    // "Pie" makes the file one byte shorter than "Cake", so its size shows the change and no file
    // time needs setting.
    std::ofstream(dir / "scenes/Shop.json") << R"({"objects": [{"name": "Pie"}]})";
    EXPECT_EQ(loader.loadScene("scenes/Shop.json", "Shop", -1).front()->name(), "Pie");
    std::filesystem::remove_all(dir);
}

TEST(SceneLoaderTest, TheValidatorProgramPassesAGoodFile) {
    const Validation run = validate(TK_FIXTURES_DIR "/engine/scenes/Menu.json");
    EXPECT_EQ(run.status, 0);
    // A good file also gets exactly one line, so neither the number of lines nor their presence
    // tells success from refusal; the exit status and the opening "ok " do.
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0].rfind("ok ", 0), 0u) << run.lines[0];
}

}  // namespace
}  // namespace enginetest
