// Saved values kept in one SQLite file, saves.db, in the player's data directory.
// Each write is committed and synced before write() returns (WAL, synchronous=FULL),
// so a crash or a killed app never loses a value the game was told was saved.
// Every value is also cached in memory, so reads never touch the disk.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/SavedValues.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSavedValues : public SavedValues {
public:
    // Opens DATA_DIR/saves.db, creating the directory and the file as needed.
    // A file that cannot be read as a store is moved aside to saves.db.damaged-N and
    // a fresh store is started. If nothing can be written there, the game still
    // runs on a MemorySavedValues. `message` says what happened; empty when all is well.
    static std::unique_ptr<SavedValues> open(const std::string& dataDir, std::string& message);

    ~SqliteSavedValues() override;
    SqliteSavedValues(const SqliteSavedValues&) = delete;
    SqliteSavedValues& operator=(const SqliteSavedValues&) = delete;

    int32_t read(const std::string& key) const override;
    // A value that cannot be written to disk is still kept in memory; see problem().
    void write(const std::string& key, int32_t value) override;
    bool present(const std::string& key) const override;
    std::map<std::string, int32_t> all() const override;

    // The first write that failed, naming the file and the reason; empty while
    // every write has reached the disk.
    const std::string& problem() const { return problem_; }

private:
    enum class Opened { Ready, Damaged, Unwritable };

    explicit SqliteSavedValues(std::string file);
    Opened connect(std::string& reason);

    std::string file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, int32_t> values_;
    std::string problem_;
};

}  // namespace engine
