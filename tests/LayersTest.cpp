// The layers: platform <- core <- level <- tutorial, progression <- shell, app
// above all. Each layer's library links only the layers below it, so the linker
// refuses a call upward; these tests refuse an include upward, which a class
// written wholly in its header would otherwise slip past the linker.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tapkitchen {
namespace {

namespace fs = std::filesystem;

// Each layer and the layers it may include besides its own.
const std::map<std::string, std::vector<std::string>> kMayInclude = {
    {"platform", {}},
    {"core", {"platform"}},
    {"level", {"platform", "core"}},
    {"tutorial", {"platform", "core", "level"}},
    {"progression", {"platform", "core", "level"}},
    {"shell", {"platform", "core", "level", "tutorial", "progression"}},
};

// The layer of a file given from the source root, or "" for a file of no layer.
std::string layerOf(const fs::path& fromRoot) {
    if (fromRoot.empty()) return "";
    const std::string top = fromRoot.begin()->string();
    return kMayInclude.count(top) ? top : "";
}

// The file an include names, found as the compiler finds it: a quoted name
// first beside the including file, then from the source root.
fs::path included(const fs::path& root, const fs::path& file, bool quoted, const std::string& name) {
    if (quoted && fs::exists(file.parent_path() / name)) return (file.parent_path() / name).lexically_normal();
    return (root / name).lexically_normal();
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "nothing of another layer" : "only " + out;
}

// Every include in a layer's files that reaches a layer it may not, as
// "core/Coins.cpp:3 includes shell/Loading.h: core may include only platform".
std::vector<std::string> wrongIncludes(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<std::string> wrong;
    for (const auto& [layer, allowed] : kMayInclude) {
        if (!fs::is_directory(root / layer)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const fs::path target = included(root, entry.path(), m[1] == "\"", m[2]).lexically_relative(root);
                const std::string to = layerOf(target);
                if (to.empty() || to == layer || std::count(allowed.begin(), allowed.end(), to)) continue;
                wrong.push_back(entry.path().lexically_relative(root).string() + ":" + std::to_string(number) +
                                " includes " + target.string() + ": " + layer + " may include " + joined(allowed));
            }
        }
    }
    std::sort(wrong.begin(), wrong.end());
    return wrong;
}

std::string lines(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts) out += t + "\n";
    return out;
}

TEST(LayersTest, NoFileIncludesALayerAboveItsOwnOrASibling) {
    const std::vector<std::string> wrong = wrongIncludes(TK_SOURCE_DIR);
    EXPECT_TRUE(wrong.empty()) << lines(wrong);
}

struct IncludeCase {
    const char* name;
    const char* file;  // from the source root
    const char* line;
    const char* wrong;  // what the check says of it, or "" when it may
};
void PrintTo(const IncludeCase& c, std::ostream* os) { *os << c.name; }

class IncludeTest : public ::testing::TestWithParam<IncludeCase> {};

// A small source tree of one header a layer, and one file that includes.
TEST_P(IncludeTest, IsRefusedOnlyWhenItReachesALayerAboveOrASibling) {
    TempDir tree("layers");
    for (const char* layer : {"platform", "core", "level", "tutorial", "progression", "shell", "app"}) {
        fs::create_directories(tree.path() / layer);
        std::ofstream(tree.path() / layer / "Piece.h") << "#pragma once\n";
    }
    std::ofstream(tree.path() / GetParam().file) << "// what it needs\n\n" << GetParam().line << "\n";

    const std::vector<std::string> expected =
        *GetParam().wrong ? std::vector<std::string>{GetParam().wrong} : std::vector<std::string>{};
    EXPECT_EQ(wrongIncludes(tree.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, IncludeTest,
    ::testing::Values(
        IncludeCase{"CoreOfShell", "core/Use.cpp", "#include \"shell/Piece.h\"",
                    "core/Use.cpp:3 includes shell/Piece.h: core may include only platform"},
        IncludeCase{"PlatformOfCore", "platform/Use.h", "  #  include <core/Piece.h>",
                    "platform/Use.h:3 includes core/Piece.h: platform may include nothing of another layer"},
        IncludeCase{"TutorialOfItsSibling", "tutorial/Use.cpp", "#include \"progression/Piece.h\"",
                    "tutorial/Use.cpp:3 includes progression/Piece.h: tutorial may include only platform, core, level"},
        IncludeCase{"LevelOfTutorialByAWayRoundFromBeside", "level/Use.cpp", "#include \"../tutorial/Piece.h\"",
                    "level/Use.cpp:3 includes tutorial/Piece.h: level may include only platform, core"},
        IncludeCase{"LevelOfCore", "level/Use.cpp", "#include \"core/Piece.h\"", ""},
        IncludeCase{"ShellOfBothSiblings", "shell/Use.cpp", "#include \"tutorial/Piece.h\"\n#include \"progression/Piece.h\"",
                    ""},
        IncludeCase{"ProgressionOfItsOwnFromBeside", "progression/Use.cpp", "#include \"Piece.h\"", ""},
        IncludeCase{"AppOfShell", "app/Use.cpp", "#include \"shell/Piece.h\"", ""},
        IncludeCase{"CoreOfTheStandardLibrary", "core/Use.cpp", "#include <vector>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
