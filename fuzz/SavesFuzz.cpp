// Fuzz target: opening the saves store on a damaged file, with or without its
// write-ahead log. Beyond never crashing: a store that opens keeps every value
// written through it across a reopen, and a store moved aside keeps its bytes
// (and its log's). Written against the store's public face only: open, read,
// write, present, all and the message.
//
// An input is a 4-byte little-endian length, that many bytes of saves.db, and
// the rest as saves.db-wal (no log file when nothing is left).
#include <cstdio>
#include <cstring>
#include <map>

#include "FuzzFiles.h"
#include "platform/SqliteSavedValues.h"

namespace {

namespace fs = std::filesystem;

struct Files {
    std::string store, log;
    bool hasLog = false;
};

Files split(const uint8_t* data, size_t size) {
    Files f;
    if (size < 4) {
        f.store.assign(reinterpret_cast<const char*>(data), size);
        return f;
    }
    uint32_t length = 0;
    std::memcpy(&length, data, 4);  // the fuzz machines are little-endian, as the seeds are written
    const size_t rest = size - 4;
    const size_t storeSize = std::min<size_t>(length, rest);
    f.store.assign(reinterpret_cast<const char*>(data) + 4, storeSize);
    f.log.assign(reinterpret_cast<const char*>(data) + 4 + storeSize, rest - storeSize);
    f.hasLog = !f.log.empty();
    return f;
}

void require(bool holds, const std::string& what) {
    if (holds) return;
    std::fprintf(stderr, "saves store: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ScratchDir scratch;
    const Files in = split(data, size);
    const fs::path dir = scratch.path() / "saves";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fuzz::writeFile(dir / "saves.db", in.store);
    if (in.hasLog) fuzz::writeFile(dir / "saves.db-wal", in.log);

    std::string message;
    std::unique_ptr<engine::SavedValues> store = engine::SqliteSavedValues::open(dir.string(), message);

    // The folder was empty, so a damaged store goes to the first name.
    const fs::path moved = dir / "saves.db.damaged-1";
    if (fs::exists(moved)) {
        require(!message.empty(), "moved the store aside without a message");
        require(fuzz::readFile(moved) == in.store, "the store moved aside lost its bytes");
        if (in.hasLog) require(fuzz::readFile(dir / "saves.db.damaged-1-wal") == in.log, "the log moved aside lost its bytes");
    }
    // Kept in memory: nothing reaches the disk.
    if (!dynamic_cast<engine::SqliteSavedValues*>(store.get())) return 0;

    // Every value the store came with is written anew, and two more.
    std::map<std::string, int32_t> written;
    for (const auto& [key, value] : store->all()) {
        if (written.size() == 32) break;
        written[key] = ~value;
    }
    written["Coins"] = 40;
    written["Level1"] = INT32_MIN;
    for (const auto& [key, value] : written) store->write(key, value);
    for (const auto& [key, value] : written)
        require(store->present(key) && store->read(key) == value, "\"" + key + "\" does not read back as written");

    store.reset();
    std::string again;
    store = engine::SqliteSavedValues::open(dir.string(), again);
    for (const auto& [key, value] : written)
        require(store->present(key) && store->read(key) == value,
                "\"" + key + "\" read " + std::to_string(store->read(key)) + " after a reopen, written " +
                    std::to_string(value) + (again.empty() ? "" : " (" + again + ")"));
    return 0;
}
