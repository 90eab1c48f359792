// Fuzz target: any bytes as a scene file and as a template file. The file plays
// both scenes of the first restaurant in a build list of its own, so
// `tapkitchen validate` loads it as the game would and runs its rules across the
// pair; the templates it places are the shipped ones. A file is accepted or
// refused with messages: never a crash, a hang or a stray read.
#include <chrono>
#include <sstream>

#include "FuzzFiles.h"
#include "app/SceneValidator.h"
#include "platform/SceneError.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "shell/ShellComponents.h"

namespace {

// A copy of the assets folder whose build list names the fuzzed files; the
// shipped files are linked, not copied.
struct Assets {
    fuzz::ScratchDir dir;
    fuzz::fs::path selection = dir.path() / "scenes/FuzzedLevels.json";
    fuzz::fs::path kitchen = dir.path() / "scenes/Fuzzed.json";
    fuzz::fs::path placed = dir.path() / "templates/Fuzzed.json";

    Assets() {
        const fuzz::fs::path shipped = TK_ASSETS_DIR;
        fuzz::fs::create_directories(dir.path() / "scenes");
        fuzz::fs::create_directories(dir.path() / "templates");
        for (const auto& t : fuzz::fs::directory_iterator(shipped / "templates"))
            fuzz::fs::create_symlink(t.path(), dir.path() / "templates" / t.path().filename());
        for (const char* f : {"settings.json", "sounds.json"})
            fuzz::fs::create_symlink(shipped / f, dir.path() / f);
        fuzz::writeFile(dir.path() / "build.json", R"({"scenes": [
            {"number": 2, "name": "BreakFastLevels", "file": "scenes/FuzzedLevels.json"},
            {"number": 3, "name": "BreakFast", "file": "scenes/Fuzzed.json"}]})");
    }

    // Parsed files are kept until the file changes on disk: each input gets a
    // write time of its own, however fast they come.
    void write(const fuzz::fs::path& file, const uint8_t* data, size_t size) {
        static int64_t inputs = 0;
        fuzz::writeFile(file, data, size);
        fuzz::fs::last_write_time(file, fuzz::fs::file_time_type(std::chrono::seconds(++inputs)));
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tapkitchen::registerGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Assets assets;
    for (const auto& file : {assets.selection, assets.kitchen, assets.placed}) assets.write(file, data, size);

    std::ostringstream findings;
    tapkitchen::SceneValidator(assets.dir.path().string())
        .validate({"scenes/FuzzedLevels.json", "scenes/Fuzzed.json"}, findings);
    engine::World world;  // the template's objects belong to a run of their own
    engine::SceneLoader loader(assets.dir.path().string());
    try {
        loader.templateRoot("templates/Fuzzed.json");
    } catch (const engine::SceneError&) {
        // A refused template: its one message is all that should happen.
    }
    return 0;
}
