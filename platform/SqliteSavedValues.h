// Saved values kept in one SQLite file, saves.db, in the player's data directory.
// Each write, or each group of writes, is committed and synced before it returns
// (WAL, synchronous=FULL), so a crash or a killed app never loses a value the game
// was told was saved, and never keeps half of a group. Every value is also cached
// in memory, so reads never touch the disk. One running game holds the store at a
// time: saves.db.lock is locked for as long as the store is open.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/SavedCache.h"
#include "platform/SavedValues.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSavedValues : public SavedValues {
public:
    // Opens DATA_DIR/saves.db, creating the directory and the file as needed.
    // Returns null when another running game holds the store; `message` then says
    // so in one line. A file that cannot be read as a store, or fails the full
    // integrity check, is moved aside whole to saves.db.damaged-N and a fresh
    // store is started. If nothing can be written there, the game still runs on a
    // MemorySavedValues. Stored values beyond 32 bits, or not whole numbers, read
    // as the nearest 32-bit one. `message` says what happened; empty when all is well.
    static std::unique_ptr<SavedValues> open(const std::string& dataDir, std::string& message);

    ~SqliteSavedValues() override;
    SqliteSavedValues(const SqliteSavedValues&) = delete;
    SqliteSavedValues& operator=(const SqliteSavedValues&) = delete;

    int32_t read(const std::string& key) const override { return values_.read(key); }
    // A value that cannot be written to disk is still kept in memory; see problem().
    void write(const std::string& key, int32_t value) override;
    bool present(const std::string& key) const override { return values_.present(key); }
    std::map<std::string, int32_t> all() const override { return values_.all(); }
    void begin() override { values_.begin(); }
    void commit() override;
    void rollback() override { values_.rollback(); }

    // The first write that failed, naming the file and the reason; empty while
    // every write has reached the disk.
    const std::string& problem() const { return problem_; }

private:
    enum class Opened { Ready, Damaged, Unwritable };

    SqliteSavedValues(std::string file, int lock);
    // Opens the file, checks it whole and loads every value; `unclear` lists the
    // values that were read as the nearest 32-bit ones.
    Opened connect(std::string& reason, std::string& unclear);
    void disconnect();
    // Writes finished values to disk in one transaction.
    void persist(const std::map<std::string, int32_t>& written);

    std::string file_;
    int lock_;  // saves.db.lock, locked while this store is open
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    SavedCache values_;
    std::string problem_;
};

}  // namespace engine
