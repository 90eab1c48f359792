// tk_fuzz_seeds OUT: writes the candidate seeds of the fuzz targets, from which
// tools/fuzz --reseed keeps the few that reach the most code (fuzz/corpus):
//   OUT/scene   every scene and template file of the game and of the test
//               fixtures, and each of their top objects as a file of its own,
//               long lists cut short, every one of them small;
//   OUT/script  the committed scripts, whole and step by step;
//   OUT/saves   stores as the game leaves them, with and without their log.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "FuzzFiles.h"
#include "core/SavedKeys.h"
#include "platform/SqliteSavedValues.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Seeds stay small so that the fuzzer spends its time on changes, not on parsing;
// a store and its log take a few pages of 4 KB.
constexpr size_t kMostTextBytes = 8 * 1024;
constexpr size_t kMostStoreBytes = 64 * 1024;
// Lists inside components beyond this length add size, not variety.
constexpr size_t kListEntries = 3;

class Seeds {
public:
    Seeds(fs::path dir, size_t most) : dir_(std::move(dir)), most_(most) { fs::create_directories(dir_); }
    void add(const std::string& bytes) {
        if (bytes.size() > most_) return;
        fuzz::writeFile(dir_ / std::to_string(++count_), bytes);
    }
    void add(const json& doc) { add(doc.dump()); }
    int count() const { return count_; }

private:
    fs::path dir_;
    size_t most_;
    int count_ = 0;
};

// Cuts every list inside components to its first entries; objects and their
// children stay whole, so paths between them still point somewhere.
json shortened(const json& j, bool inComponents) {
    if (j.is_object()) {
        json out = json::object();
        for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = shortened(it.value(), inComponents || it.key() == "components");
        return out;
    }
    if (!j.is_array()) return j;
    json out = json::array();
    for (const auto& e : j) {
        if (inComponents && out.size() == kListEntries) break;
        out.push_back(shortened(e, inComponents));
    }
    return out;
}

bool isSceneFile(const json& doc) { return doc.is_object() && doc.contains("objects") && doc["objects"].is_array(); }

void sceneSeeds(const fs::path& root, Seeds& seeds) {
    for (const auto& f : fs::recursive_directory_iterator(root)) {
        if (f.path().extension() != ".json") continue;
        const json doc = json::parse(fuzz::readFile(f.path()), nullptr, false);
        if (!isSceneFile(doc)) continue;
        seeds.add(doc);
        seeds.add(shortened(doc, false));
        for (const auto& object : doc["objects"]) seeds.add(shortened(json{{"objects", {object}}}, false));
    }
}

void scriptSeeds(const fs::path& root, Seeds& seeds) {
    for (const auto& f : fs::recursive_directory_iterator(root)) {
        if (f.path().extension() != ".json") continue;
        json script = json::parse(fuzz::readFile(f.path()), nullptr, false);
        if (!script.is_object()) continue;
        script.erase("comment");
        seeds.add(script);
        for (const auto& step : script.value("steps", json::array())) {
            json one = script;
            one["steps"] = {step};
            seeds.add(one);
        }
    }
}

// A fuzz input of the saves target: the store's length, the store, its log.
void addStore(const fs::path& dir, Seeds& seeds) {
    const std::string store = fuzz::readFile(dir / "saves.db");
    const std::string log = fs::exists(dir / "saves.db-wal") ? fuzz::readFile(dir / "saves.db-wal") : "";
    const uint32_t length = static_cast<uint32_t>(store.size());
    std::string input(reinterpret_cast<const char*>(&length), 4);
    seeds.add(input + store + log);
}

void savesSeeds(Seeds& seeds) {
    fuzz::ScratchDir scratch;
    const fs::path dir = scratch.path() / "saves";
    std::string message;
    using K = tapkitchen::SavedKeys;
    // A first run's values, closed: all in the store file.
    auto store = engine::SqliteSavedValues::open(dir.string(), message);
    for (const char* key : {K::IsFirst, K::IsFirstTime, K::Music, K::Volume, K::Vibration}) store->write(key, 1);
    store->write(K::levelKey(1, 1), 1);
    store->write(K::levelKey(2, 1), 1);
    store.reset();
    addStore(dir, seeds);
    // A won level's coins and next level while the game runs: those two are in the log.
    store = engine::SqliteSavedValues::open(dir.string(), message);
    store->write(K::Coins, 40);
    store->write(K::levelKey(1, 2), 1);
    fs::copy(dir, scratch.path() / "running");
    addStore(scratch.path() / "running", seeds);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tk_fuzz_seeds OUT\n";
        return 2;
    }
    const fs::path out = argv[1];
    Seeds scenes(out / "scene", kMostTextBytes), scripts(out / "script", kMostTextBytes), saves(out / "saves", kMostStoreBytes);
    sceneSeeds(TK_ASSETS_DIR, scenes);
    sceneSeeds(TK_FIXTURES_DIR, scenes);
    scriptSeeds(TK_SCRIPTS_DIR, scripts);
    savesSeeds(saves);
    std::cout << scenes.count() << " scene, " << scripts.count() << " script and " << saves.count()
              << " saves seeds in " << out.string() << "\n";
    return 0;
}
