#include "platform/SqliteSavedValues.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>  // flock: the lock goes with the process, however it ends
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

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

// The check's findings and stored keys may hold line breaks or other control
// characters; a message stays on one line.
std::string oneLine(std::string text) {
    std::replace_if(text.begin(), text.end(), [](unsigned char c) { return c < ' ' || c == 0x7f; }, ' ');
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

// So that a power cut keeps the renames of a move in the order they were made.
// A directory that cannot be synced is left to the system's own flushing.
void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A damaged store is moved to saves.db.damaged-N in three steps: the new name is
// made a second name of the store, its companions (the log first) are renamed to
// go with it, and only then the old name goes. Whenever a kill comes, every log
// lies beside the store it belongs to, and saves.db still names the damaged store
// until the move is done; the next start sees that saves.db and a damaged-N are
// one file and finishes the move (movedHalfway, finishMove).
bool finishMove(const fs::path& file, const fs::path& to, std::string& reason) {
    std::error_code ec;
    for (const char* c : companions) {
        const fs::path from = withSuffix(file, c);
        if (!isFree(from, ec) && !ec) fs::rename(from, withSuffix(to, c), ec);
        if (ec) break;
    }
    if (!ec) {
        syncDirectory(file.parent_path());
        fs::remove(file, ec);
    }
    if (ec) {
        reason = ec.message();
        return false;
    }
    syncDirectory(file.parent_path());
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
    fs::create_hard_link(file, to, ec);
    if (ec) {
        reason = ec.message();
        return {};
    }
    syncDirectory(file.parent_path());
    return finishMove(file, to, reason) ? to : fs::path();
}

// The saves.db.damaged-N that saves.db is still a second name of, when a kill cut
// its move short; empty when there is none.
fs::path movedHalfway(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {};
    const std::string prefix = file.filename().string() + ".damaged-";
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code unknown;  // a name that cannot be looked at is none of the store's
        if (name.size() == prefix.size() || name.rfind(prefix, 0) != 0 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos ||
            fs::is_symlink(it->symlink_status(unknown)))
            continue;
        if (fs::equivalent(file, it->path(), unknown)) return it->path();
    }
    return {};
}

std::unique_ptr<SavedValues> keptInMemory(const std::string& what, const std::string& reason,
                                          std::string& message) {
    if (!message.empty()) message += ' ';
    message += "Progress will not be saved: cannot write " + what + " (" + reason + ").";
    return std::make_unique<MemorySavedValues>();
}

// A stored value as a 32-bit one: the nearest for a wider or fractional number, 0
// for text, a blob or nothing. `shown` is what was stored, when it was not a 32-bit
// whole number.
int32_t bounded(sqlite3_stmt* row, int column, std::string& shown) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min(), highest = std::numeric_limits<int32_t>::max();
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: {
            const int64_t stored = sqlite3_column_int64(row, column);
            if (stored < lowest || stored > highest) shown = std::to_string(stored);
            return static_cast<int32_t>(std::clamp(stored, lowest, highest));
        }
        case SQLITE_FLOAT: {
            const double stored = sqlite3_column_double(row, column);
            const double whole = std::isnan(stored) ? 0 : std::clamp(std::trunc(stored), double(lowest), double(highest));
            if (whole != stored) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
                shown = text ? text : "a fraction";
            }
            return static_cast<int32_t>(whole);
        }
        case SQLITE_TEXT: shown = "text"; return 0;
        case SQLITE_BLOB: shown = "bytes"; return 0;
        default: shown = "nothing"; return 0;
    }
}

// A stored key as a message shows it: on one line and not too long.
std::string shownKey(const std::string& key) {
    constexpr size_t longest = 40;
    return "\"" + oneLine(key.size() > longest ? key.substr(0, longest) + "..." : key) + "\"";
}

}  // namespace

SqliteSavedValues::SqliteSavedValues(std::string file, int lock) : file_(std::move(file)), lock_(lock) {}

SqliteSavedValues::~SqliteSavedValues() {
    disconnect();
    ::close(lock_);  // after the store is closed, so the next game finds it finished
}

std::unique_ptr<SavedValues> SqliteSavedValues::open(const std::string& dataDir, std::string& message) {
    message.clear();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return keptInMemory(dataDir, ec.message(), message);

    const fs::path file = fs::path(dataDir) / "saves.db";
    const fs::path lockFile = withSuffix(file, ".lock");
    const int lock = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) return keptInMemory(lockFile.string(), std::strerror(errno), message);
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(lock);
        if (why != EWOULDBLOCK) return keptInMemory(lockFile.string(), std::strerror(why), message);
        message = "The game is already running with the saved game in " + dataDir +
                  "; this copy stops, so that the two never write over each other's progress.";
        return nullptr;
    }
    std::unique_ptr<SqliteSavedValues> store(new SqliteSavedValues(file.string(), lock));

    std::string reason;
    if (const fs::path halfway = movedHalfway(file); !halfway.empty()) {
        if (!finishMove(file, halfway, reason))
            return keptInMemory(file.string(), "finishing its move to " + halfway.string() + " failed: " + reason,
                                message);
        message = "The damaged saved game at " + file.string() + " was being moved to " + halfway.string() +
                  " when the game stopped; the move is finished and a fresh save starts.";
    }
    std::string unclear;
    Opened opened = store->connect(reason, unclear);
    if (opened == Opened::Damaged) {
        store->disconnect();  // closed before the move
        std::string why;
        const fs::path moved = moveAside(file, why);
        if (moved.empty())
            return keptInMemory(file.string(), reason + "; moving it aside failed: " + why, message);
        message = "The saved game at " + file.string() + " could not be read (" + reason + ") and was moved to " +
                  moved.string() + "; starting with a fresh save.";
        opened = store->connect(reason, unclear);
    }
    if (opened != Opened::Ready) return keptInMemory(file.string(), reason, message);
    if (!unclear.empty()) {
        if (!message.empty()) message += ' ';
        message += "The saved game at " + file.string() +
                   " holds values that are not 32-bit whole numbers; each reads as the nearest one: " + unclear + ".";
    }
    return store;
}

SqliteSavedValues::Opened SqliteSavedValues::connect(std::string& reason, std::string& unclear) {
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
    // The file may come from anywhere: SQLite's defences for files it cannot trust.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    rc = sqlite3_exec(db_, "PRAGMA trusted_schema=OFF; PRAGMA cell_size_check=ON;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc, sqlite3_errmsg(db_));

    // Checked whole before anything is written, so a damaged file is moved aside as
    // found. The store is a few kilobytes: the full check, which also compares every
    // index with its table, costs nothing worth saving.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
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
    std::map<std::string, int32_t> values;
    std::vector<std::string> odd;
    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM saved_values ORDER BY key", -1, &load, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(load, 0));
            const std::string key = text ? std::string(text, sqlite3_column_bytes(load, 0)) : std::string();
            std::string shown;
            const int32_t value = bounded(load, 1, shown);
            values[key] = value;
            if (!shown.empty()) odd.push_back(shownKey(key) + " " + shown + " as " + std::to_string(value));
        }
    }
    const std::string why = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(load);
    if (rc != SQLITE_DONE) return failed(rc, why);
    values_ = SavedCache(std::move(values));

    // The first few, so the message stays readable whatever the store holds.
    constexpr size_t named = 3;
    unclear.clear();
    for (size_t i = 0; i < odd.size() && i < named; ++i) unclear += (i ? ", " : "") + odd[i];
    if (odd.size() > named) unclear += " and " + std::to_string(odd.size() - named) + " more";
    return Opened::Ready;
}

void SqliteSavedValues::disconnect() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteSavedValues::write(const std::string& key, int32_t value) {
    if (values_.write(key, value)) persist({{key, value}});
}

void SqliteSavedValues::commit() {
    const std::map<std::string, int32_t> written = values_.commit();
    if (!written.empty()) persist(written);
}

void SqliteSavedValues::persist(const std::map<std::string, int32_t>& written) {
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = written.begin(); ok && it != written.end(); ++it) {
        sqlite3_bind_text(upsert_, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, it->second);
        ok = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
    }
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) return;
    if (problem_.empty())
        problem_ = "Progress may not be saved: cannot write " + file_ + " (" + sqlite3_errmsg(db_) + ")";
    // None of the group stays half-written; the values stay in memory.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace engine
