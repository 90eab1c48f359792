#include "platform/SqliteSavedValues.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "platform/MemorySavedValues.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* const setup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS saved_values (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";

const char* const upsertSql =
    "INSERT INTO saved_values (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// SQLite's companion files travel with a damaged store, so the moved copy stays whole
// and a stale journal is never replayed into the fresh one.
const char* const companions[] = {"-wal", "-shm", "-journal"};

// Only a file SQLite itself calls unreadable is moved aside; anything else (no
// permission, full disk, locked, unexpected errors) leaves the player's file alone.
bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// The check's findings come one per line; the message stays on one.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

fs::path withSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

// True when nothing, not even a dangling link, has this name; ec is set when that
// cannot be told.
bool isFree(const fs::path& path, std::error_code& ec) {
    if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) return false;
    ec.clear();
    return true;
}

// Moves the store and its companions to the first saves.db.damaged-N that overwrites
// nothing. Returns the new name, or an empty path with `reason` set.
fs::path moveAside(const fs::path& file, std::string& reason) {
    std::error_code ec;
    fs::path to;
    for (int n = 1;; ++n) {
        to = withSuffix(file, ".damaged-" + std::to_string(n));
        bool free = isFree(to, ec);
        for (const char* c : companions) free = free && isFree(withSuffix(to, c), ec);
        if (free) break;
        if (ec) {
            reason = ec.message();
            return {};
        }
    }
    fs::rename(file, to, ec);
    for (const char* c : companions) {
        if (ec) break;
        const fs::path from = withSuffix(file, c);
        if (!isFree(from, ec) && !ec) fs::rename(from, withSuffix(to, c), ec);
    }
    if (ec) {
        reason = ec.message();
        return {};
    }
    return to;
}

std::unique_ptr<SavedValues> keptInMemory(const std::string& what, const std::string& reason,
                                          std::string& message) {
    if (!message.empty()) message += ' ';
    message += "Progress will not be saved: cannot write " + what + " (" + reason + ").";
    return std::make_unique<MemorySavedValues>();
}

}  // namespace

SqliteSavedValues::SqliteSavedValues(std::string file) : file_(std::move(file)) {}

SqliteSavedValues::~SqliteSavedValues() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

std::unique_ptr<SavedValues> SqliteSavedValues::open(const std::string& dataDir, std::string& message) {
    message.clear();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return keptInMemory(dataDir, ec.message(), message);

    const std::string file = (fs::path(dataDir) / "saves.db").string();
    std::string reason;
    std::unique_ptr<SqliteSavedValues> store(new SqliteSavedValues(file));
    Opened opened = store->connect(reason);
    if (opened == Opened::Damaged) {
        store.reset();  // closed before the move
        std::string why;
        const fs::path moved = moveAside(file, why);
        if (moved.empty()) return keptInMemory(file, reason + "; moving it aside failed: " + why, message);
        message = "The saved game at " + file + " could not be read (" + reason + ") and was moved to " +
                  moved.string() + "; starting with a fresh save.";
        store.reset(new SqliteSavedValues(file));
        opened = store->connect(reason);
    }
    if (opened != Opened::Ready) return keptInMemory(file, reason, message);
    return store;
}

SqliteSavedValues::Opened SqliteSavedValues::connect(std::string& reason) {
    auto failed = [&](int rc, std::string why) {
        reason = std::move(why);
        if (!isDamage(rc)) return Opened::Unwritable;
        // Keep any write-ahead log as it is, to be moved aside with the file.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return Opened::Damaged;
    };

    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(db_));
    if (sqlite3_db_readonly(db_, "main") == 1) return failed(SQLITE_READONLY, "the file is read-only");

    // Checked before anything is written, so a damaged file is moved aside as found.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    const std::string verdict =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : sqlite3_errmsg(db_);
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return failed(rc, verdict);
    if (verdict != "ok") return failed(SQLITE_CORRUPT, "failed the integrity check: " + oneLine(verdict));

    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(db_));

    sqlite3_stmt* load = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM saved_values", -1, &load, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(load, 0));
            values_[std::string(key, sqlite3_column_bytes(load, 0))] = sqlite3_column_int(load, 1);
        }
    }
    const std::string why = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(load);
    return rc == SQLITE_DONE ? Opened::Ready : failed(rc, why);
}

int32_t SqliteSavedValues::read(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void SqliteSavedValues::write(const std::string& key, int32_t value) {
    values_[key] = value;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, value);
    if (sqlite3_step(upsert_) != SQLITE_DONE && problem_.empty())
        problem_ = "Progress may not be saved: cannot write " + file_ + " (" + sqlite3_errmsg(db_) + ")";
    sqlite3_reset(upsert_);
}

bool SqliteSavedValues::present(const std::string& key) const { return values_.count(key) != 0; }

std::map<std::string, int32_t> SqliteSavedValues::all() const { return values_; }

}  // namespace engine
